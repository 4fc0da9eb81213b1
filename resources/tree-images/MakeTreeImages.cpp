// Turns the readable pixel map of the tree's image strip into the 4-bit
// Windows bitmap that the programs carry as the resource "ALL5".
//   make_tree_images <pixel map> <bitmap>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kImageSize = 16;
constexpr int kImageCount = 5;
constexpr int kWidth = kImageSize * kImageCount;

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

// Rows of the strip, top first, each kWidth colour indexes; empty on a malformed map.
std::vector<std::vector<int>> ReadStrip(std::istream& in) {
    std::vector<std::vector<int>> rows(kImageSize);
    std::string line;
    int imageRow = 0;
    int image = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.size() != kImageSize || image >= kImageCount) return {};
        for (char letter : line) {
            const int colour = ColourIndex(letter);
            if (colour < 0) return {};
            rows[imageRow].push_back(colour);
        }
        if (++imageRow == kImageSize) {
            imageRow = 0;
            ++image;
        }
    }
    if (image != kImageCount) return {};
    return rows;
}

std::string Bitmap(const std::vector<std::vector<int>>& rows) {
    constexpr std::uint32_t rowBytes = kWidth / 2;  // already a multiple of 4
    constexpr std::uint32_t headers = 14 + 40 + 16 * 4;
    std::string out;
    out += "BM";
    Put32(out, headers + rowBytes * kImageSize);
    Put32(out, 0);
    Put32(out, headers);
    Put32(out, 40);
    Put32(out, kWidth);
    Put32(out, kImageSize);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);  // BI_RGB
    Put32(out, rowBytes * kImageSize);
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
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (int x = 0; x < kWidth; x += 2) out += static_cast<char>(((*row)[x] << 4) | (*row)[x + 1]);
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
        std::cerr << argv[1] << ": expected " << kImageCount << " images of " << kImageSize
                  << " lines of " << kImageSize << " palette letters\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << Bitmap(rows);
    return out ? 0 : 1;
}
