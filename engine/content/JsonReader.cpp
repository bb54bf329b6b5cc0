/*
 * Parses JSON text through nlohmann's event interface instead of its ready-made parser, so that
 * repeated keys are noticed and problems carry a JSON path. ReadJson runs the parser over a
 * DocumentBuilder, which places each value in the innermost open container and keeps a stack of
 * those containers. A repeated key is recorded and parsing goes on, while a syntax error or a
 * number out of range ends it without a document.
 */
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/ContentPath.h"

namespace engine::content {
namespace {

using Json = nlohmann::ordered_json;

// "line 3", counted up to a character offset of the text.
std::string LineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const auto lines =
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
  return "line " + std::to_string(lines + 1);
}

// The parser's message without its "[json.exception.parse_error.101] " prefix.
std::string ParseMessage(const std::exception& error) {
  std::string message = error.what();
  const std::size_t end = message.find("] ");
  if (!message.empty() && message.front() == '[' && end != std::string::npos) {
    message.erase(0, end + 2);
  }
  return message;
}

// Builds the document from the parser's events, keeping the JSON path of the value being read.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
 public:
  DocumentBuilder(std::string_view text, const std::string& file,
                  std::vector<ContentProblem>& problems)
      : text_(text), file_(file), problems_(problems) {}

  Json& document() { return document_; }

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool value) override { return Put(Json(value)); }
  bool number_integer(number_integer_t value) override { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
  bool string(string_t& value) override { return Put(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    Level& level = open_.back();
    level.key = key;
    // Returning true keeps the parser going, so one read can find several repeated keys. The later
    // value replaces the earlier one in Place.
    if (!level.keys.insert(key).second) {
      problems_.push_back(
          {file_, ChildPath(level.path, key), "the key \"" + key + "\" is given twice"});
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) override {
    const std::string where = LineAt(text_, position);
    // 406 is the library's id for a number too large to store. Its message has no place in the
    // text, so path and line are added here; syntax errors already name their line and column.
    if (error.id == 406) {
      problems_.push_back(
          {file_, NextPath(), "the number " + token + " is out of range (" + where + ")"});
    } else {
      problems_.push_back({file_, "$", "bad JSON: " + ParseMessage(error)});
    }
    return false;
  }

 private:
  struct Level {
    // Points into the parent container. It stays valid because the parent cannot grow while this
    // level is open: new values go to the innermost level.
    Json* container;
    std::string path;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  // The path of the value the parser reads next.
  std::string NextPath() const {
    if (open_.empty()) return "$";
    const Level& level = open_.back();
    if (level.container->is_object()) return ChildPath(level.path, level.key);
    // The next item's index is the current size: with two items in "$.objects", the next is
    // "$.objects[2]".
    return ItemPath(level.path, level.container->size());
  }

  // Places a value where the parser is and returns where it went.
  Json* Place(Json value) {
    if (open_.empty()) {
      document_ = std::move(value);
      return &document_;
    }
    Level& level = open_.back();
    if (level.container->is_object()) {
      Json& slot = (*level.container)[level.key];
      slot = std::move(value);
      return &slot;
    }
    level.container->push_back(std::move(value));
    return &level.container->back();
  }

  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    // The path must be taken before Place: once the container is in its parent array, the size has
    // grown and the index would be one too high.
    std::string path = NextPath();
    open_.push_back({Place(std::move(container)), std::move(path), {}, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  const std::string& file_;
  std::vector<ContentProblem>& problems_;
  Json document_;
  std::vector<Level> open_;
};

}  // namespace

std::optional<Json> ReadJson(std::string_view text, const std::string& file,
                             std::vector<ContentProblem>& problems) {
  DocumentBuilder builder(text, file, problems);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  // document() returns a reference, so without the move the whole tree would be copied.
  return std::move(builder.document());
}

}  // namespace engine::content
