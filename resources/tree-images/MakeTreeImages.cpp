// Turns a readable pixel map of the tree's image strip, drawn at one size,
// into the 4-bit Windows bitmap that the programs carry as a resource. The
// size is the length of the map's rows: each image is as high as it is wide.
//   make_tree_images <pixel map> <bitmap>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kImageCount = 5;

// The standard 16-colour palette, in its usual order, with the map's letter for each colour.
struct PaletteEntry {
    char letter;
    std::uint8_t red, green, blue;
};
constexpr PaletteEntry kPalette[16] = {
    {'k', 0, 0, 0},       {'m', 128, 0, 0},   {'g', 0, 128, 0},     {'o', 128, 128, 0},
    {'n', 0, 0, 128},     {'p', 128, 0, 128}, {'t', 0, 128, 128},   {'s', 192, 192, 192},
    {'d', 128, 128, 128}, {'r', 255, 0, 0},   {'.', 0, 255, 0},     {'y', 255, 255, 0},
    {'b', 0, 0, 255},     {'f', 255, 0, 255}, {'c', 0, 255, 255},   {'w', 255, 255, 255},
};

int ColourIndex(char letter) {
    for (int i = 0; i < 16; ++i)
        if (kPalette[i].letter == letter) return i;
    return -1;
}

void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Rows of the strip, top first, each kImageCount images wide; empty on a malformed map.
std::vector<std::vector<int>> ReadStrip(std::istream& in) {
    std::vector<std::vector<int>> rows;
    std::string line;
    std::size_t size = 0;
    std::size_t imageRow = 0;
    int image = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (size == 0) {
            size = line.size();
            rows.resize(size);
        }
        if (line.size() != size || image >= kImageCount) return {};
        for (char letter : line) {
            const int colour = ColourIndex(letter);
            if (colour < 0) return {};
            rows[imageRow].push_back(colour);
        }
        if (++imageRow == size) {
            imageRow = 0;
            ++image;
        }
    }
    if (size == 0 || image != kImageCount) return {};
    return rows;
}

std::string Bitmap(const std::vector<std::vector<int>>& rows) {
    const auto height = static_cast<std::uint32_t>(rows.size());
    const auto width = static_cast<std::uint32_t>(rows[0].size());
    const std::uint32_t rowBytes = (width / 2 + width % 2 + 3) / 4 * 4;  // rows end on four bytes
    constexpr std::uint32_t headers = 14 + 40 + 16 * 4;
    std::string out;
    out += "BM";
    Put32(out, headers + rowBytes * height);
    Put32(out, 0);
    Put32(out, headers);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);  // BI_RGB
    Put32(out, rowBytes * height);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 16);
    Put32(out, 0);
    for (const PaletteEntry& colour : kPalette) {
        out += static_cast<char>(colour.blue);
        out += static_cast<char>(colour.green);
        out += static_cast<char>(colour.red);
        out += '\0';
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        std::string packed;
        for (std::uint32_t x = 0; x < width; x += 2)
            packed += static_cast<char>(((*row)[x] << 4) | (x + 1 < width ? (*row)[x + 1] : 0));
        packed.resize(rowBytes, '\0');
        out += packed;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_tree_images <pixel map> <bitmap>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const auto rows = ReadStrip(in);
    if (rows.empty()) {
        std::cerr << argv[1] << ": expected " << kImageCount
                  << " square images, each as many lines of palette letters as a line is long\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << Bitmap(rows);
    return out ? 0 : 1;
}
