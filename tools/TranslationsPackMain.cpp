// oxu-translations-pack <translations folder> installer|uninstaller <pack file> <resource script>
// Reads <tag>.txt of every language besides English from the folder, checks
// it (tools/TranslationFile.h) and writes the deflated pack of the program's
// texts and the resource script that puts it into the program.
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "texts/TranslationPack.h"
#include "texts/UninstallerTexts.h"
#include "tools/TranslationPackWriter.h"

namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode hands over the bytes as they are, line ends included.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers what it is given, so a full disk may show only at the flush. A file that
    // did not open fails here too, as the stream keeps its error state.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// windres reads the file name as a C string: backslashes and quotes doubled.
std::string RcQuoted(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        // C:\out\a.bin becomes "C:\\out\\a.bin".
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    // argv[2] is read only once the count shows that all four arguments are there; any other count
    // ends in the usage text.
    const std::string program = argc == 5 ? argv[2] : "";
    if (program != "installer" && program != "uninstaller") {
        std::cerr << "usage: oxu-translations-pack <translations folder> installer|uninstaller <pack file> "
                     "<resource script>\n";
        return 2;
    }
    try {
        using namespace oxu;
        std::vector<tools::LanguageTexts> languages;
        // Index 0 is English, which has no translation file. One missing or faulty file throws and
        // so ends the run before either output is written.
        for (std::size_t i = 1; i < texts::kLanguageCount; ++i) {
            const auto language = static_cast<texts::Language>(i);
            const std::string file = std::string(argv[1]) + "/" + texts::Info(language).tag + ".txt";
            languages.push_back({language, tools::ReadTranslation(ReadFile(file), file)});
        }
        const bool installer = program == "installer";
        // The installer's languages get a stream each, held to the default limit of 0xFFFF bytes.
        // The uninstaller's share one, so all their texts together must fit into
        // kUninstallerTextBytes.
        const std::vector<std::uint8_t> pack =
            installer ? tools::PackTranslations(languages, texts::kInstallerTexts, tools::Streams::kOnePerLanguage)
                      : tools::PackTranslations(languages, texts::kUninstallerTexts, tools::Streams::kOneForAll,
                                                texts::kUninstallerTextBytes);
        WriteFile(argv[3], std::string_view(reinterpret_cast<const char*>(pack.data()), pack.size()));
        std::ostringstream script;
        // The script names the pack by the path given on the command line; a relative one stays
        // relative.
        script << (installer ? texts::kInstallerTranslationsId : texts::kUninstallerTranslationsId) << ' ' << texts::kTranslationsResourceType << ' ' << RcQuoted(argv[3])
               << '\n';
        WriteFile(argv[4], script.str());
    } catch (const std::exception& error) {
        std::cerr << "oxu-translations-pack: " << error.what() << '\n';
        // 1 stands for a failed run, apart from the 2 of a wrong command line.
        return 1;
    }
    return 0;
}
