/*
 * Parses "name=text" lines into an array that has the order of texts::kTextNames. Each name is
 * looked up, its text unescaped and stored at the name's index, and a final pass looks for names
 * never given. The first error throws, so a returned array holds a non-empty text for every name.
 */
#include "tools/TranslationFile.h"

#include <stdexcept>

namespace oxu::tools {

namespace {

std::string Unescaped(std::string_view text, const std::string& where) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            plain += text[at];
            continue;
        }
        // A backslash that ends the text gives '\0' here, which matches no escape and so throws.
        const char next = ++at < text.size() ? text[at] : '\0';
        if (next == 'r') plain += '\r';
        else if (next == 'n') plain += '\n';
        else if (next == '\\') plain += '\\';
        else throw std::runtime_error(where + ": a backslash stands for \\r, \\n or \\\\ only");
    }
    return plain;
}

std::size_t IndexOfName(std::string_view name) {
    for (std::size_t i = 0; i < texts::kTextCount; ++i)
        if (name == texts::kTextNames[i]) return i;
    // One past the last index means that the name is unknown.
    return texts::kTextCount;
}

}  // namespace

TranslatedTexts ReadTranslation(std::string_view file, const std::string& fileName) {
    TranslatedTexts translated;
    std::array<bool, texts::kTextCount> seen{};
    int lineNumber = 0;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        // Counted before blank lines and comments are skipped, so that errors give the line's true
        // position in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        // The first "=" divides the line and later ones belong to the text: "a=b=c" gives the name
        // "a" and the text "b=c". Spaces are kept on both sides.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) throw std::runtime_error(where + ": no \"=\" after the identifier");
        const std::size_t index = IndexOfName(line.substr(0, equals));
        if (index == texts::kTextCount)
            throw std::runtime_error(where + ": no text is named " + std::string(line.substr(0, equals)));
        if (seen[index]) throw std::runtime_error(where + ": " + texts::kTextNames[index] + " is given twice");
        seen[index] = true;
        translated[index] = Unescaped(line.substr(equals + 1), where);
        if (translated[index].empty()) throw std::runtime_error(where + ": the text is empty");
    }
    for (std::size_t i = 0; i < texts::kTextCount; ++i)
        if (!seen[i]) throw std::runtime_error(fileName + ": " + texts::kTextNames[i] + " is missing");
    return translated;
}

}  // namespace oxu::tools
