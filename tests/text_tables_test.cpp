// The text tables: exact spacing of sample entries, empty unlisted entries,
// the structure of the info text, and the order-type swap of the option
// market price screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/text_tables.h"

namespace {

// Every test starts from freshly filled tables.
TextTables& filled_texts() {
    // Tests share one set of tables and some write into it, so the refill removes what an earlier
    // test left behind. The caller gets a reference and therefore sees later fills and label swaps
    // too.
    fill_text_tables();
    return texts();
}

struct Sample {
    // Printed when a comparison fails, as the table's name and the entry's number.
    const char* where;
    // Refers to the entry itself, so the comparison reads what the table holds at that moment. The
    // tables must stay in place as long as the sample is used.
    const std::string& actual;
    // Owns its text, because some expected values are built on the spot, such as a run of 19
    // spaces.
    std::string expected;
};

TEST(TextTables, SampleEntriesKeepTheirExactSpacing) {
    TextTables& t = filled_texts();
    // Whole strings are compared, so leading and trailing spaces count. In order_type 1 to 6 the
    // word Put or Call ends at the ninth character: "Verk. Put" and "Kauf Call" fill all nine,
    // while a bare "Call" needs five spaces before it and a bare "Put" six. Entries reached
    // through a named constant also check that the constant points at the right text.
    const std::vector<Sample> samples = {
        {"order_type 0", t.order_type[0], std::string(19, ' ')},
        {"order_type 1", t.order_type[1], "Verk. Put     "},
        {"order_type 2", t.order_type[2], "Verk.Call     "},
        {"order_type 3", t.order_type[3], "Kauf  Put    "},
        {"order_type 4", t.order_type[4], "Kauf Call    "},
        {"order_type 5", t.order_type[5], "     Call"},
        {"order_type 6", t.order_type[6], "      Put"},
        {"buy_sell 0", t.buy_sell[0], std::string(7, ' ')},
        {"buy_sell 2", t.buy_sell[2], "Verk"},
        {"date 7", t.date[date_ok_button], "OK und weiter"},
        {"date 14", t.date[14], "Nächster Monat"},
        {"start 0", t.start[start_product_name], "Tessaro"},
        {"start 11", t.start[start_version], "Version:  Linux - "},
        {"start 16", t.start[start_scroll_hint],
         "Textsrollen: Mausklick links / rechts           Ende: Mausklick außerhalb Textbox"},
        {"name_entry 3", t.name_entry[3], "an. Der Name muß mindestens aus 2 und höchstens aus "},
        {"name_entry 4", t.name_entry[4], "  Zeichen bestehen."},
        {"message 6", t.message[msg_low_memory], "Nicht genug Speicher zur Programmausführung !"},
        {"message 7", t.message[msg_yes_no], "    Ja    |  Nein  "},
        {"message 8", t.message[msg_exit_question],
         "Programm beenden ?|(Löscht alle nicht gespeicherten Daten !)"},
        {"message 9", t.message[msg_low_resolution], "Zu geringe Auflösung; VGA notwendig !"},
        {"message 23", t.message[23], "Freier Speicher:  "},
        {"message 27", t.message[27],
         "Speicher knapp ! Je nach Graphikkarte, Druckertyp| und Drucker-Warteschlange könnten "
         "Probleme auftreten !"},
        {"setup_check 3", t.setup_check[3], "(Änderungen durch Mausklick auf Begriff oder Zahl)"},
        {"account 43", t.account[43], "Arbeitskonto ein. Letzte Soll-Zins Abbuchung war am    : "},
        {"account 55", t.account[55], "<Restsumme>, wenn diese deutlich von der Realität abweicht !"},
        {"fee 4", t.fee[fee_back_button], "Zurück"},
        {"fee 23", t.fee[23],
         "? Entweder - Oder ?|Entweder Pauschalgebühr,|oder andere Gebühren.|Aber nie beides gleichzeitig !"},
        {"fee 31", t.fee[31], "bis "},
        {"margin 19", t.margin[19], "  50% = nur halbe Margin-Forderung für die kleinere Seite."},
        {"margin 20", t.margin[20], "    0% = grundsätzlich keine Margin-Forderung für die kleinere Seite."},
        {"market 16", t.market[16], "Europäische Option:     Kann nur zum Ablauftag ausgeübt werden."},
        {"market 17", t.market[17], "Die übliche Einstellung für  "},
        {"market 18", t.market[18], "  ist hier voreingestellt."},
        {"warrant 5", t.warrant[5],
         "Ablauf:       Tag  Monat  Jahr            Bezugskurs    Stück je Option       Call/Put"},
        {"warrant 10", t.warrant[10], " Tag            Monat     =     Kalenderwoche"},
        {"load_check 3", t.load_check[3], "Betrag Fondsstart:   "},
        {"price 11", t.price[11], "TYP           MONAT         BASIS                    PREISFELD"},
        {"price 23", t.price[23], "Put  OPN"},
        {"price 32", t.price[32], "Null,- keinesfalls einen falschen Preis eingeben oder stehen lassen."},
        {"settings 20", t.settings[20], "  Ja  "},
        {"settings 22", t.settings[22], " Netto "},
        {"menu 0", t.menu[0], "Datei/Druck   "},
        {"menu 2", t.menu[2], "Arbeiten   "},
        {"menu 27", t.menu[27], "Steuerguthaben"},
        {"main_screen 0", t.main_screen[0],
         "  ANZAHL           KAUF/VERKAUF              BASIS            MONAT          PREIS   ."},
        {"main_screen 11", t.main_screen[11], "SWA:                    %"},
        {"main_screen 28", t.main_screen[28], " Weiter | Zurück "},
        {"main_screen 62", t.main_screen[62], "           OPN"},
        {"main_screen 69", t.main_screen[69], "         WOCHEN        =        JAHRE"},
        {"main_screen 72", t.main_screen[72], " Abbruch | Speichern "},
        {"main_screen 77", t.main_screen[77], "nach Spesen."},
        {"balance 15", t.balance[15], " splitten ?"},
        {"balance 17", t.balance[17], " Stück alte Aktien : "},
        {"balance 30", t.balance[30], "? Anzahl ?"},
        {"profit_zone 6", t.profit_zone[6], "Gesamte GZ-Manipulationen seit "},
        {"profit_zone 11", t.profit_zone[11], "Altzustand restaurieren"},
    };
    // EXPECT instead of ASSERT lets the loop go on, so one run reports every entry that differs.
    for (const Sample& s : samples) EXPECT_EQ(s.actual, s.expected) << s.where;
}

TEST(TextTables, UnlistedEntriesInsideTheBoundAreEmpty) {
    TextTables& t = filled_texts();
    // A stray write must not survive a new fill.
    t.message[1] = "stray";
    // Message 1 is among the samples below, so a fill that wrote only the listed entries and left
    // the others alone would fail there.
    fill_text_tables();

    // These numbers lie between or after entries with text. Reading one must give an empty string,
    // not a leftover or a neighbour's text.
    const std::vector<Sample> samples = {
        {"date 0", t.date[0], ""},           {"start 1", t.start[1], ""},
        {"start 5", t.start[5], ""},         {"start 9", t.start[9], ""},
        {"start 15", t.start[15], ""},       {"name_entry 0", t.name_entry[0], ""},
        {"message 1", t.message[1], ""},     {"message 15", t.message[15], ""},
        {"message 22", t.message[22], ""},   {"message 24", t.message[24], ""},
        {"message 30", t.message[30], ""},   {"warrant 6", t.warrant[6], ""},
        {"market 28", t.market[28], ""},     {"market 30", t.market[30], ""},
        {"price 33", t.price[33], ""},       {"price 35", t.price[35], ""},
        {"settings 25", t.settings[25], ""}, {"settings 30", t.settings[30], ""},
        {"menu 3", t.menu[3], ""},           {"main_screen 37", t.main_screen[37], ""},
        {"main_screen 56", t.main_screen[56], ""}, {"main_screen 59", t.main_screen[59], ""},
        {"main_screen 78", t.main_screen[78], ""}, {"main_screen 80", t.main_screen[80], ""},
        {"balance 14", t.balance[14], ""},
    };
    for (const Sample& s : samples) EXPECT_EQ(s.actual, s.expected) << s.where;
}

TEST(TextTables, InfoTextHasItsFixedLinesAndEndMarker) {
    TextTables& t = filled_texts();
    // Entry 0 stays empty and the text starts at entry 1, as the last check of this test confirms.
    EXPECT_EQ(t.info[0], "");
    // One passage runs over four entries, so this fixes the places where its lines break as well
    // as the words.
    EXPECT_EQ(t.info[44], "Begriff oder eine Zahl zu zeigen und Mausklick links: Zahl wächst, Mausklick rechts:");
    EXPECT_EQ(t.info[45], "Zahl sinkt. Die Schrittweite kann vorher bei <STEP> gewählt werden. In einigen Fällen");
    EXPECT_EQ(t.info[46], "kommt es darauf an, ob in den Vorkomma oder Nachkommabereich der Zahl geklickt");
    EXPECT_EQ(t.info[47], "wird.");
    // The marker is pushed to the right by 60 spaces, which makes the entry 68 characters long.
    EXPECT_EQ(t.info[info_end_marker], std::string(60, ' ') + "Textende");
    EXPECT_EQ(t.info[69], "");
    EXPECT_EQ(t.info[70], "");
    // Line 43 leads into the quoted sentence, so it must carry text.
    EXPECT_NE(t.info[43], "");
    EXPECT_NE(t.info[1], "");
}

TEST(TextTables, InfoLinesFitTheViewerAndParagraphsAreSingleGaps) {
    TextTables& t = filled_texts();
    // Entry 0 is empty and the end marker starts with spaces, so both stay out of the loop. The
    // look at i + 1 goes no further than the marker, which has text, so an empty line just before
    // it is allowed.
    for (int i = 1; i < info_end_marker; ++i) {
        // size() counts bytes, not letters: in UTF-8 an ä or ß takes two, so a line with umlauts
        // reaches 90 before it shows 90 characters.
        EXPECT_LE(t.info[i].size(), 90u) << "line " << i;
        // This split also protects front() below, which must not be called on an empty string.
        if (t.info[i].empty()) {
            EXPECT_FALSE(t.info[i + 1].empty()) << "two empty lines at " << i;
        } else {
            EXPECT_NE(t.info[i].front(), ' ') << "line " << i;
        }
    }
}

TEST(TextTables, OptionKindLabelsSwapInAndRestore) {
    TextTables& t = filled_texts();
    // Taken before the swap, as the measure for the entries that must not move and for the
    // restore.
    const auto before = t.order_type;

    swap_in_option_kind_labels();
    // The two sell labels take the bare kind names, the same texts that entries 6 and 5 hold. The
    // list in the loop below leaves out exactly these two entries, 1 and 2.
    EXPECT_EQ(t.order_type[order_type_sell_put], "      Put");
    EXPECT_EQ(t.order_type[order_type_sell_call], "     Call");
    for (int i : {0, 3, 4, 5, 6}) EXPECT_EQ(t.order_type[i], before[i]) << "entry " << i;

    // Swapping again while swapped must not lose the saved labels.
    swap_in_option_kind_labels();
    // Swaps are not counted: one restore undoes both. Had the second swap saved the labels it
    // found, the bare "      Put" and "     Call" would come back here instead of the sell texts.
    restore_option_kind_labels();
    EXPECT_EQ(t.order_type, before);
    // Spelled out as well, so that the check does not rest on the earlier snapshot alone.
    EXPECT_EQ(t.order_type[1], "Verk. Put     ");
    EXPECT_EQ(t.order_type[2], "Verk.Call     ");

    // Restoring without a swap changes nothing.
    t.order_type[1] = "changed";
    // The restore above already used up the saved labels. One that wrote them back again would
    // replace "changed" with the sell text, and so undo a later edit of the table.
    restore_option_kind_labels();
    EXPECT_EQ(t.order_type[1], "changed");
}

}  // namespace
