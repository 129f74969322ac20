#pragma once
// A parsed script, kept compact: a script may run for hours a line at a time (millions of
// `frames 1`), so each command is one small record, and its names, texts and numbers sit in
// pools shared by all commands. A command comes back whole, as a ScenarioCommand, when it runs.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/ScenarioCommand.h"

namespace flume {

class ScenarioProgram {
public:
    void add(const ScenarioCommand& command);
    // Room for that many commands, so that a long script does not leave slack behind.
    void reserve(std::size_t commands) { records_.reserve(commands); }
    // Gives back the pools' spare room once the whole script is in.
    void shrink();
    void clear();

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    ScenarioCommand operator[](std::size_t index) const;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ScenarioCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ScenarioCommand;
        Iterator(const ScenarioProgram* program, std::size_t index) : program_(program), index_(index) {}
        ScenarioCommand operator*() const { return (*program_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const ScenarioProgram* program_;
        std::size_t index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, records_.size()}; }

private:
    struct Span {
        std::uint32_t offset, size;
    };
    // 16 bytes: the line, the operation, how many names and numbers, and where they start.
    struct Record {
        std::uint32_t line;
        ScenarioOp op;
        std::uint8_t words;
        std::uint8_t numbers;
        std::uint8_t has;  // kWord and kText bits
        std::uint32_t firstSpan;
        std::uint32_t firstNumber;
    };
    static constexpr std::uint8_t kWord = 1, kText = 2;

    std::uint32_t keep(std::string_view text);
    std::string_view spanText(std::uint32_t index) const;

    std::vector<Record> records_;
    std::vector<Span> spans_;
    std::string chars_;
    std::vector<double> numbers_;
};

}  // namespace flume
