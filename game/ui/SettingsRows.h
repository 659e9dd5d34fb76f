#pragma once
// The rows of the settings screen, page by page: which stored key each row writes, its label, and
// the control that edits it. Data only, so that the screen, its tests and the string checks read the
// same list.

#include <vector>

namespace SettingsRows {

enum class Page { Audio, Display, Controls, Access };
enum class Kind { Slider, Switch, Choice, Language, Rebinding };
// How a slider shows its value: "70 %", or "1.25×".
enum class Format { Percent, Factor };

struct Row {
    Page page;
    Kind kind;
    const char* key;    // the stored key (none for the rebinding button)
    const char* label;  // string-table key of the row's label
    // The current value through PlayerSettings (clamped, with its default): the slider's value, the
    // switch's 0 or 1, the choice's index; none for the language and the rebinding button.
    float (*read)() = nullptr;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.1f;
    Format format = Format::Percent;
    // Choices: string-table keys of the options, in stored order.
    std::vector<const char*> options = {};
};

inline constexpr int PAGE_COUNT = 4;
// String-table keys of the page tabs, in Page order.
extern const char* const PAGE_LABELS[PAGE_COUNT];

const std::vector<Row>& All();

}  // namespace SettingsRows
