#include "engine/content/jsonc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <tuple>

namespace se::content {

const Node* Node::get(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const auto& [name, value] : members) {
        if (name == key) {
            value.read = true;
            return &value;
        }
    }
    return nullptr;
}

const char* Node::typeName() const {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Number:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    return "?";
}

namespace {

// An input iterator over the text that publishes how far the parser has read, so each SAX event
// can be given the line it was read on.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    const char** cursor = nullptr;

    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        ++p;
        *cursor = p;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a.p == b.p;
    }
};

class Builder : public nlohmann::json_sax<nlohmann::json> {
  public:
    Builder(const std::string& text, const char** cursor) : text_(text), cursor_(cursor) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
    }

    Node root;
    std::string error;
    int errorLine = 0;

    bool null() override {
        add(Node::Type::Null);
        return true;
    }
    bool boolean(bool v) override {
        add(Node::Type::Bool).b = v;
        return true;
    }
    bool number_integer(number_integer_t v) override { return number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& v) override {
        // The lexer clears its buffer before the next token, so the text can be taken over.
        add(Node::Type::String).str = std::move(v);
        return true;
    }
    bool binary(binary_t&) override {
        add(Node::Type::Null);
        return true;
    }
    bool start_object(std::size_t) override { return open(Node::Type::Object); }
    bool key(string_t& k) override {
        pendingKey_ = std::move(k);
        keyLine_ = currentLine();
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Node::Type::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line 3, column 4: ".
        auto colon = what.find(": ", what.find("parse error"));
        error = colon == std::string::npos ? what : what.substr(colon + 2);
        errorLine = lineOf(position > 0 ? position - 1 : 0);
        // The reader only notices a comment left open at the end of the text; the line that
        // matters is the one where it opens.
        if (error.find("missing closing '*/'") != std::string::npos) {
            if (auto opened = unclosedCommentAt(text_)) {
                error = "a comment opened with /* is never closed";
                errorLine = lineOf(*opened);
            }
        }
        return false;
    }

  private:
    // Where a /* opens that no */ closes, skipping strings and line comments.
    static std::optional<std::size_t> unclosedCommentAt(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"') {
                for (++i; i < text.size() && text[i] != '"'; ++i)
                    if (text[i] == '\\') ++i;
            } else if (text.compare(i, 2, "//") == 0) {
                i = text.find('\n', i);
                if (i == std::string::npos) return std::nullopt;
            } else if (text.compare(i, 2, "/*") == 0) {
                const std::size_t close = text.find("*/", i + 2);
                if (close == std::string::npos) return i;
                i = close + 1;
            }
        }
        return std::nullopt;
    }

    int lineOf(std::size_t offset) const {
        auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
        return static_cast<int>(it - lineStarts_.begin());
    }
    // The parser only reads forward, so the line of the cursor is found by stepping on from the
    // last one rather than by a search per value.
    int currentLine() {
        const std::size_t off = static_cast<std::size_t>(*cursor_ - text_.data());
        const std::size_t at = off > 0 ? off - 1 : 0;
        while (linesBefore_ < lineStarts_.size() && lineStarts_[linesBefore_] <= at) ++linesBefore_;
        return static_cast<int>(linesBefore_);
    }
    bool number(double v) {
        // Every number of the content becomes a float (positions, sizes, times) or a small
        // integer; one beyond a float's range could not even be converted.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
            error = "a number too large for the content (at most 3.4e38 in size)";
            errorLine = currentLine();
            return false;
        }
        add(Node::Type::Number).num = v;
        return true;
    }
    // A new value, made where it belongs (the root, or the last child of the innermost open node)
    // rather than moved there, with its line: a member's is the line of its key.
    Node& add(Node::Type type) {
        Node* n = nullptr;
        if (stack_.empty()) {
            root = Node{};
            n = &root;
            n->line = currentLine();
        } else if (Node* parent = stack_.back(); parent->type == Node::Type::Object) {
            n = &parent->members
                     .emplace_back(std::piecewise_construct,
                                   std::forward_as_tuple(std::move(pendingKey_)),
                                   std::forward_as_tuple())
                     .second;
            n->line = keyLine_;
        } else {
            n = &parent->items.emplace_back();
            n->line = currentLine();
        }
        n->type = type;
        return *n;
    }
    bool open(Node::Type type) {
        if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            error = "objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels";
            errorLine = currentLine();
            return false;
        }
        Node& n = add(type);
        // Most objects and arrays of the content are small (a position, a rect, an object's few
        // keys): room for four saves the growth steps that would move them again and again.
        if (type == Node::Type::Object)
            n.members.reserve(4);
        else
            n.items.reserve(4);
        // Pointers into vectors are kept only while the vector does not grow; a child is
        // appended only to the innermost open node, which is the one on top of the stack.
        stack_.push_back(&n);
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    const std::string& text_;
    const char** cursor_;
    std::vector<std::size_t> lineStarts_;
    std::size_t linesBefore_ = 0;  // line starts at or before the cursor
    std::vector<Node*> stack_;
    std::string pendingKey_;
    int keyLine_ = 0;
};

}  // namespace

ParseResult parseJsonc(const std::string& text) {
    const char* cursor = text.data();
    Builder builder(text, &cursor);
    CountingIterator first{text.data(), &cursor};
    CountingIterator last{text.data() + text.size(), &cursor};
    nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true,
                              /*ignore_comments=*/true);
    ParseResult r;
    if (!builder.error.empty()) {
        r.error = builder.error;
        r.errorLine = builder.errorLine;
        return r;
    }
    r.root = std::move(builder.root);
    return r;
}

FileText readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileText out;
    auto fail = [&](const std::string& why) {
        out.error = why;
        return out;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        return fail("cannot be opened (" + std::system_category().message(errno) + ")");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail("cannot be examined (" + std::system_category().message(errno) + ")");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes >> 20) + " MiB");
    out.text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.text.size()) {
        const ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot be read (" + std::system_category().message(errno) + ")");
        if (n == 0) break;  // the file shrank while it was read
        got += static_cast<std::size_t>(n);
    }
    out.text.resize(got);
    return out;
}

}  // namespace se::content
