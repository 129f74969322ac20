/*
 * Rebuilds the question for the shown entry every frame but sets the label only when the wording
 * differs. An index outside either list leaves the previous text standing.
 */
#include "scenes/glue/PurchaseQuestion.h"

namespace flume {

// A price of 1 reads "coin?", 0 or 5 reads "coins?".
std::string PurchaseQuestion::textFor(const std::string& name, int price) {
    return "Buy " + name + "\nfor " + std::to_string(price) + (price == 1 ? " coin?" : " coins?");
}

void PurchaseQuestion::update() {
    Text* label = question.get();
    const int k = shown ? shown() : -1;
    if (!label || k < 0 || static_cast<std::size_t>(k) >= names.size() || static_cast<std::size_t>(k) >= prices.size()) return;
    const std::string text = textFor(names[static_cast<std::size_t>(k)], prices[static_cast<std::size_t>(k)]);
    if (label->textUtf8() != text) label->setText(text);
}

}  // namespace flume
