#pragma once
// A JSON-with-comments document whose every value knows the line it stands on, so content errors
// can name file and line. Keys are remembered as read, so a key nothing read (a misspelt "hiden")
// can be reported.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace se::content {

struct Node {
    // Declared here and defaulted below the class: clang with libstdc++ cannot instantiate the
    // members' pair<string, Node> while Node is still incomplete, as the implicit ones would.
    Node();
    Node(const Node&);
    Node(Node&&) noexcept;
    Node& operator=(const Node&);
    Node& operator=(Node&&) noexcept;
    ~Node();

    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<Node> items;                            // Array
    std::vector<std::pair<std::string, Node>> members;  // Object, in file order
    int line = 0;
    // Set on a member when the loader has read it. A flag in the member itself costs an object no
    // allocation of its own.
    mutable bool read = false;

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }
    bool isNumber() const { return type == Type::Number; }
    bool isBool() const { return type == Type::Bool; }
    // Looks a member up and marks it read; nullptr when absent.
    const Node* get(std::string_view key) const;
    void markAllRead() const {
        for (const auto& m : members) m.second.read = true;
    }
    const char* typeName() const;
};

inline Node::Node() = default;
inline Node::Node(const Node&) = default;
inline Node::Node(Node&&) noexcept = default;
inline Node& Node::operator=(const Node&) = default;
inline Node& Node::operator=(Node&&) noexcept = default;
inline Node::~Node() = default;

struct ParseResult {
    Node root;
    std::string error;  // empty on success
    int errorLine = 0;
};

// Objects and arrays nest at most this deep; a deeper document is refused with one line rather
// than risking the stack of whatever walks it. The School nests a few levels; a `children` list
// takes two per level of objects.
inline constexpr int kMaxJsonDepth = 100;

ParseResult parseJsonc(const std::string& text);

// The bytes of a file the game reads (content, settings, scripts). Only a regular file is read,
// so a FIFO or a device in its place cannot hang or flood the game, and one larger than
// `maxBytes` is refused before it is read. `error` is empty on success; `missing` tells a file
// that is not there from one that cannot be read.
struct FileText {
    std::string text;
    std::string error;
    bool missing = false;
};
inline constexpr std::size_t kMaxFileBytes = 64u << 20;
FileText readRegularFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

}  // namespace se::content
