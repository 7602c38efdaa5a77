#include "setupfile/field_reader.h"

namespace quellar::setupfile {
namespace {

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kFieldEnds = ",\r\n";
constexpr std::string_view kQuoteEnds = "\"\r\n";

}  // namespace

void FieldReader::skipLineEnd() {
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') {
            ++pos_;
        }
    } else if (pos_ < bytes_.size() && bytes_[pos_] == '\n') {
        ++pos_;
    }
}

std::size_t FieldReader::findFirstOf(std::string_view stops) const {
    const std::size_t found = bytes_.find_first_of(stops, pos_);
    return found == std::string_view::npos ? bytes_.size() : found;
}

std::optional<std::string_view> FieldReader::wholeLine() {
    if (pos_ >= bytes_.size()) {
        return std::nullopt;
    }
    const std::size_t end = findFirstOf(kLineEnds);
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    skipLineEnd();
    return line;
}

std::optional<std::string_view> FieldReader::field() {
    while (pos_ < bytes_.size() && bytes_[pos_] == ' ') {
        ++pos_;
    }
    if (pos_ >= bytes_.size()) {
        return std::nullopt;
    }
    std::string_view value;
    if (bytes_[pos_] == '"') {
        ++pos_;
        const std::size_t end = findFirstOf(kQuoteEnds);
        value = bytes_.substr(pos_, end - pos_);
        pos_ = end;
        if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
            ++pos_;
            pos_ = findFirstOf(kFieldEnds);
        }
    } else {
        const std::size_t end = findFirstOf(kFieldEnds);
        value = bytes_.substr(pos_, end - pos_);
        pos_ = end;
    }
    if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
        ++pos_;
    } else {
        skipLineEnd();
    }
    return value;
}

}  // namespace quellar::setupfile
