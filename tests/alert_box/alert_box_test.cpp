// The desktop program's alert box as Qt shows it: Escape and the box's close
// button give the button that changes nothing, or leave the box open where
// every button acts; Enter gives the default button. The box runs in this
// process on Qt's offscreen platform, answered by key and close events sent
// to it while it waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/qt_window_backend.h"

namespace {

using platform::AlertEscape;

enum class Act { escape, close, enter };

void press_key(QWidget* box, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

// What an alert answered, and whether it was still open after the act (it
// is then ended with Enter, which gives its default button).
struct Outcome {
    int answer = -1;
    bool stayed_open = false;
};

// The alert box while it shows, else null.
QMessageBox* shown_box() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

Outcome answer_by(Act act, const char* buttons, int default_button, AlertEscape escape) {
    Outcome out;
    bool acted = false;
    // Once the box shows (its own event loop runs the timer), act on it and
    // see whether it is still there. The alert lets waiting events pass
    // before it shows, so the timer looks until it finds it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = shown_box();
        if (!box) return;
        poll.stop();
        acted = true;
        switch (act) {
        case Act::escape: press_key(box, Qt::Key_Escape); break;
        case Act::close: box->close(); break;
        case Act::enter: press_key(box, Qt::Key_Return); break;
        }
        // Keys and closing act at once: a box that answered is hidden now.
        if (shown_box() == box) {
            out.stayed_open = true;
            press_key(box, Qt::Key_Return);
        }
    });
    poll.start();
    out.answer = platform::alert(platform::AlertSymbol::question, "Frage ?", default_button, buttons, escape);
    EXPECT_TRUE(acted) << "the box did not show";
    return out;
}

TEST(AlertBox, EscapeAndCloseGiveTheHarmlessButtonOrLeaveTheBoxOpen) {
    constexpr AlertEscape harmless = AlertEscape::harmless_button, keep = AlertEscape::keep_open;
    const struct {
        const char* what;
        const char* buttons;
        int default_button;
        AlertEscape escape;
        int answer;        // for Escape and the close button alike
        bool stayed_open;  // and then ended by Enter with the default
    } cases[] = {
        // Defaults other than the harmless button, so that an answer by
        // the default cannot pass for one by Escape.
        {"exit question", "    Ja    |  Nein  ", 1, harmless, 2, false},
        {"go on or back", " Weiter | Zurück ", 1, harmless, 2, false},
        {"cancel or save", " Abbruch | Speichern ", 2, harmless, 1, false},
        {"go on or cancel", "Weiter|Abbruch", 1, harmless, 2, false},
        {"five choices", "Abbruch|Speichern|Drucken|Beides|Weiter", 5, harmless, 1, false},
        {"one button", "    OK    ", 1, harmless, 1, false},
        {"save changes: every answer acts", "    Ja    |  Nein  ", 1, keep, 1, true},
        {"no harmless label", " Weiter | Speichern ", 2, harmless, 2, true},
    };
    for (const auto& c : cases) {
        for (Act act : {Act::escape, Act::close}) {
            SCOPED_TRACE(std::string(c.what) + (act == Act::escape ? ", Escape" : ", close button"));
            const Outcome out = answer_by(act, c.buttons, c.default_button, c.escape);
            EXPECT_EQ(out.answer, c.answer);
            EXPECT_EQ(out.stayed_open, c.stayed_open);
        }
    }
}

TEST(AlertBox, EnterGivesTheDefaultButton) {
    for (int default_button : {1, 2}) {
        const Outcome out = answer_by(Act::enter, "    Ja    |  Nein  ", default_button, AlertEscape::harmless_button);
        EXPECT_EQ(out.answer, default_button);
        EXPECT_FALSE(out.stayed_open);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::install_window_backend();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
