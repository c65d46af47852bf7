// One JSON object on a line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "varnholt/import.h"

namespace varnholt::host {

// A number that is not finite is null, and a text follows the rule for text going out.
std::string Json(double number);
std::string Json(std::string_view text);
std::string Json(DrawingPoint point);
std::string Json(const ExtentRect& box);
std::string Json(BgrColour colour);

template <typename Element>
std::string Json(std::span<const Element> elements) {
    std::string array = "[";
    for (const Element& element : elements) array.append(array.size() > 1 ? "," : "").append(Json(element));
    return array + ']';
}

class JsonLine {
  public:
    explicit JsonLine(std::string_view type) : text_("{\"type\":" + Json(type)) {}

    template <typename Value>
    JsonLine& Add(std::string_view name, Value value) {
        text_.append(",\"").append(name).append("\":").append(Json(value));
        return *this;
    }

    std::string Finished() const { return text_ + "}\n"; }

  private:
    std::string text_;
};

}  // namespace varnholt::host
