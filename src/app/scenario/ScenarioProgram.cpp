/*
 * Packs commands into shared pools and rebuilds them on demand. A command's word, text and words
 * become consecutive spans and its numbers one run, so the record needs only start positions and
 * counts. operator[] walks the spans in the order in which add wrote them, so the two must change
 * together.
 */
#include "app/scenario/ScenarioProgram.h"

namespace flume {

std::uint32_t ScenarioProgram::keep(std::string_view text) {
    spans_.push_back({static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size())});
    chars_ += text;
    return static_cast<std::uint32_t>(spans_.size() - 1);
}

std::string_view ScenarioProgram::spanText(std::uint32_t index) const {
    const Span& s = spans_[index];
    // The view points into chars_, so it must be copied before the next keep or clear.
    return std::string_view(chars_).substr(s.offset, s.size);
}

void ScenarioProgram::add(const ScenarioCommand& c) {
    Record r{static_cast<std::uint32_t>(c.line), c.op, static_cast<std::uint8_t>(c.words.size()),
             static_cast<std::uint8_t>(c.numbers.size()), 0, static_cast<std::uint32_t>(spans_.size()),
             static_cast<std::uint32_t>(numbers_.size())};
    if (!c.word.empty()) {
        r.has |= kWord;
        keep(c.word);
    }
    if (!c.text.empty()) {
        r.has |= kText;
        keep(c.text);
    }
    for (const std::string& w : c.words) keep(w);
    numbers_.insert(numbers_.end(), c.numbers.begin(), c.numbers.end());
    records_.push_back(r);
}

ScenarioCommand ScenarioProgram::operator[](std::size_t index) const {
    const Record& r = records_[index];
    ScenarioCommand c;
    c.line = static_cast<int>(r.line);
    c.op = r.op;
    std::uint32_t span = r.firstSpan;
    // An empty word or text was never stored, so its bit decides whether a span is consumed;
    // without the test every later name would shift.
    if (r.has & kWord) c.word = spanText(span++);
    if (r.has & kText) c.text = spanText(span++);
    for (std::uint8_t i = 0; i < r.words; ++i) c.words.emplace_back(spanText(span++));
    c.numbers.assign(numbers_.begin() + r.firstNumber, numbers_.begin() + r.firstNumber + r.numbers);
    if (!c.numbers.empty()) {
        // These two are not stored: they come from the first number, so 2.5 gives 2.5 and 2.
        c.number = c.numbers[0];
        c.integer = static_cast<long long>(c.numbers[0]);
    }
    return c;
}

void ScenarioProgram::shrink() {
    records_.shrink_to_fit();
    spans_.shrink_to_fit();
    chars_.shrink_to_fit();
    numbers_.shrink_to_fit();
}

void ScenarioProgram::clear() {
    records_.clear();
    spans_.clear();
    chars_.clear();
    numbers_.clear();
    shrink();
}

}  // namespace flume
