#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/AlignResources.h"

namespace oxu::tools {
namespace {

// A 64-bit program as a linker leaves it with -g: its code, its resources and a
// debug section after them, whose long name lies in the string table that
// follows the symbol table at the end of the file.
class UnstrippedProgram {
public:
    struct Section {
        const char* name;  // "/4": the string table's name at offset 4
        std::uint8_t fill;
    };
    static constexpr Section kSections[] = {{".text", 0x11}, {".rsrc", 0x22}, {"/4", 0x33}};
    static constexpr std::uint32_t kPe = 0x40;
    static constexpr std::uint32_t kSectionHeaders = kPe + 24 + 240;
    static constexpr std::uint32_t kSymbols = 1;

    UnstrippedProgram() : file_(0x800, 0) {
        Put32(0x3C, kPe);
        Put32(kPe, 0x00004550);
        Put16(kPe + 4, 0x8664);
        Put16(kPe + 6, 3);
        Put32(kPe + 12, 0x800);  // PointerToSymbolTable
        Put32(kPe + 16, kSymbols);
        Put16(kPe + 20, 240);
        Put16(kPe + 24, 0x20B);
        Put32(kPe + 24 + 108, 16);  // the data directories, all empty
        for (std::uint32_t i = 0; i < 3; ++i) {
            const std::uint32_t header = kSectionHeaders + 40 * i;
            std::memcpy(&file_[header], kSections[i].name, std::strlen(kSections[i].name));
            Put32(header + 16, 0x200);            // SizeOfRawData
            Put32(header + 20, 0x200 * (i + 1));  // PointerToRawData
            std::memset(&file_[0x200 * (i + 1)], kSections[i].fill, 0x200);
        }
        file_.resize(file_.size() + 18 * kSymbols);
        const std::string strings = std::string("\x10\0\0\0", 4) + ".debug_info" + std::string(1, '\0');
        file_.insert(file_.end(), strings.begin(), strings.end());
    }

    std::vector<std::uint8_t>& File() { return file_; }

    std::uint32_t Get32(std::size_t at) const {
        return file_[at] | file_[at + 1] << 8 | file_[at + 2] << 16 | static_cast<std::uint32_t>(file_[at + 3]) << 24;
    }
    std::uint32_t DataOf(std::uint32_t section) const { return Get32(kSectionHeaders + 40 * section + 20); }
    // The name that "/4" stands for, read where the header says the symbol table is.
    std::string LongName() const {
        const std::size_t strings = Get32(kPe + 12) + 18 * Get32(kPe + 16);
        if (strings + 4 >= file_.size()) return "(outside the file)";
        return reinterpret_cast<const char*>(&file_[strings + 4]);
    }

private:
    void Put16(std::size_t at, std::uint32_t value) {
        file_[at] = static_cast<std::uint8_t>(value);
        file_[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void Put32(std::size_t at, std::uint32_t value) {
        Put16(at, value);
        Put16(at + 2, value >> 16);
    }

    std::vector<std::uint8_t> file_;
};

TEST(AlignResources, EverySectionAndTheSymbolTableMoveWithTheResources) {
    UnstrippedProgram program;
    EXPECT_EQ(AlignResourceSection(program.File()), 4096u - 0x400);
    EXPECT_EQ(program.DataOf(1), 4096u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(UnstrippedProgram::kSections[i].name);
        const std::uint32_t at = program.DataOf(i);
        ASSERT_LE(at + 0x200, program.File().size());
        EXPECT_EQ(program.File()[at], UnstrippedProgram::kSections[i].fill);
        EXPECT_EQ(program.File()[at + 0x1FF], UnstrippedProgram::kSections[i].fill);
    }
    EXPECT_EQ(program.LongName(), ".debug_info");
    EXPECT_EQ(AlignResourceSection(program.File()), 0u) << "aligned once is aligned";
    EXPECT_EQ(program.LongName(), ".debug_info");
}

}  // namespace
}  // namespace oxu::tools
