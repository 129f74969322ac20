/*
 * Stores readings under a label and later compares the game's present state with them. A mark
 * command fills an entry in marks_, and an expect command finds it by the same label and hands it
 * to check, so the mark has to run first. Marking a label again replaces its earlier reading.
 * Commands of other kinds yield an empty optional, leaving them to the caller.
 */
#include "app/scenario/ScenarioMarks.h"

#include <cmath>

#include "app/scenario/ScenarioProbes.h"
#include "app/scenario/ScenarioText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace flume {

namespace {

// Straight-line distance, worked in double to limit rounding: offsets of 3 and 4 on two axes give
// 5.
double distance(Vector3 a, Vector3 b) {
    const double x = double(a.x) - b.x, y = double(a.y) - b.y, z = double(a.z) - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

std::optional<std::string> ScenarioMarks::run(Engine& engine, const ScenarioCommand& c, double now) {
    switch (c.op) {
        case ScenarioOp::MarkPosition: case ScenarioOp::MarkHeading: case ScenarioOp::MarkInt:
        case ScenarioOp::MarkTime: {
            Mark m;
            m.line = c.line;
            // The second word names the object or pref key; without one the subject stays empty,
            // as a time mark reads only the clock.
            m.subject = c.words.size() > 1 ? c.words[1] : "";
            m.taken = true;
            if (c.op == ScenarioOp::MarkInt) {
                m.value = PlayerPrefs::getInt(m.subject);
            } else if (c.op == ScenarioOp::MarkTime) {
                m.value = now;
            } else {
                GameObject* g = findScenarioObject(engine, m.subject);
                // A missing object is still stored, as a mark not taken. Later checks can then
                // name the line that failed, and no older reading under that label is used by
                // mistake.
                m.taken = g != nullptr;
                if (g) {
                    m.position = g->transform()->position();
                    m.value = headingOf(*g);
                }
            }
            marks_[c.word] = m;
            return m.taken ? "" : "expected an object named " + plain(m.subject) + " to mark, got no such object";
        }
        case ScenarioOp::ExpectMoved: case ScenarioOp::ExpectTurned: case ScenarioOp::ExpectIntDelta:
        case ScenarioOp::ExpectElapsed: {
            auto it = marks_.find(c.word);
            if (it == marks_.end()) return "expected a mark " + plain(c.word) + ", got none";  // the parser forbids it
            return check(engine, c, it->second, now);
        }
        default:
            return std::nullopt;
    }
}

// Compares one stored mark with the present and returns empty text on success. The expectation is
// worded first so that each failure below can append what it got. Turned and elapsed checks need
// two numbers, the target and the tolerance; the others need one.
std::string ScenarioMarks::check(Engine& engine, const ScenarioCommand& c, const Mark& m, double now) {
    const std::string since = " since mark " + plain(c.word);
    const std::string subject = plain(m.subject);
    const auto& n = c.numbers;
    std::string expected;
    switch (c.op) {
        case ScenarioOp::ExpectMoved: expected = "expected " + subject + " moved at least " + shown(n[0]) + since; break;
        case ScenarioOp::ExpectTurned:
            expected = "expected " + subject + " turned " + shown(n[0]) + " within " + shown(n[1]) + since;
            break;
        case ScenarioOp::ExpectIntDelta: expected = "expected " + subject + " grown by " + shown(n[0]) + since; break;
        default: expected = "expected " + shown(n[0]) + " s within " + shown(n[1]) + since; break;
    }
    if (!m.taken) return expected + ", got no reading (the mark on line " + std::to_string(m.line) + " failed)";
    // Pref and time checks finish here, before the object lookup, because they have no object to
    // find.
    switch (c.op) {
        case ScenarioOp::ExpectIntDelta: {
            const double nowValue = PlayerPrefs::getInt(m.subject);
            const double grown = nowValue - m.value;
            // Exact comparison works because the whole numbers involved fit a double without
            // rounding. The sign counts: a value going from 10 to 7 has grown by -3.
            if (grown == n[0]) return "";
            return expected + ", got " + shown(grown) + " (from " + shown(m.value) + " to " + shown(nowValue) + ")";
        }
        case ScenarioOp::ExpectElapsed: {
            const double elapsed = now - m.value;
            // The tolerance applies both ways: 2 within 0.5 accepts 1.5 to 2.5. The tiny extra
            // keeps rounding from failing a value right on the edge.
            return std::fabs(elapsed - n[0]) <= n[1] + 1e-9 ? "" : expected + ", got " + shown(elapsed) + " s";
        }
        default: break;
    }
    // Looked up again by name, so an object that has since gone fails the check, and a new one
    // with the same name is measured against the old reading.
    GameObject* g = findScenarioObject(engine, m.subject);
    if (!g) return expected + ", got no such object";
    if (c.op == ScenarioOp::ExpectMoved) {
        // Net displacement, not path length: an object that went away and came back reads as 0.
        const double moved = distance(g->transform()->position(), m.position);
        return moved + 1e-9 >= n[0] ? "" : expected + ", got " + shown(moved);
    }
    const double turned = headingDelta(headingOf(*g), m.value);
    return std::fabs(turned - n[0]) <= n[1] + 1e-9 ? "" : expected + ", got " + shown(turned);
}

}  // namespace flume
