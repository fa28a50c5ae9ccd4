// Fills the text tables from the lists below, one list per table, each entry
// with its number and its exact text (blanks and "|" separators included).
#include "ui/text_tables.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace {

// One text with the slot it goes to. An entry's number is its index in the table, so renumbering
// an entry moves its text, and code that reads the old slot then finds something else there. Both
// members can be compile-time constants, which lets the lists be constexpr and lets fits read them
// while compiling.
struct Entry {
    // Signed, so that it compares directly with the -1 that fits starts from and a negative number
    // is caught by the same test as a repeated one.
    int number;
    // Views a string literal, which lives for the whole run, so the view cannot outlive its
    // characters. Its size counts bytes, not characters: in UTF-8 "Tag" has 3 and "für" has 4, so
    // the size is no measure of the width on the screen.
    std::string_view text;
};

// The numbers of a list lie inside the table and rise strictly, so that no
// entry is set twice and none lands outside its table.
template <typename Table, std::size_t n>
constexpr bool fits(const Entry (&entries)[n]) {
    // One below the lowest slot, so that a list may start at 0 (0 <= -1 is false) while a first
    // number of -1 or less is refused.
    int previous = -1;
    // Both the array and its length n come from the argument, so a list may grow or shrink without
    // a count to keep in step. Only Table has to be named by the caller, because no argument
    // carries it.
    for (const Entry& e : entries) {
        // Gaps between numbers pass, repeats and steps back do not: 0, 2, 3 is accepted, while 0,
        // 2, 2 fails at the third entry because 2 <= 2. The upper test is against the slot count:
        // in a table of 30 slots number 29 passes and 30 fails. The cast makes both sides signed,
        // as an unsigned comparison would turn a negative number into a huge one.
        if (e.number <= previous || e.number >= int(std::tuple_size_v<Table>)) return false;
        // The next entry has to lie above this one. Comparing neighbours is enough to rule out
        // repeats anywhere in the list, since the numbers can only rise.
        previous = e.number;
    }
    // Reached only when each entry passed both tests. Slots without an entry do not count against
    // the list; they keep what the table held before set_entries.
    return true;
}

// Here Table is deduced from the argument, unlike in fits, where it has to be given. The function
// writes the listed slots and leaves the others alone, so a caller who wants the unlisted ones
// reset must do so first, as fill_text_tables does.
template <typename Table, std::size_t n>
void set_entries(Table& table, const Entry (&entries)[n]) {
    // The index is not checked at run time. What keeps it inside the table is the static_assert
    // for the same pair of table and list, so a new list needs its own assertion next to its
    // set_entries call.
    for (const Entry& e : entries) table[e.number] = e.text;
}

// Order types in order lines and option lists.
constexpr Entry order_type_entries[] = {
    {0, "                   "},
    {1, "Verk. Put     "},
    {2, "Verk.Call     "},
    {3, "Kauf  Put    "},
    {4, "Kauf Call    "},
    {5, "     Call"},
    {6, "      Put"},
};

// Short buy/sell labels.
constexpr Entry buy_sell_entries[] = {
    {0, "       "},
    {1, "Kauf"},
    {2, "Verk"},
};

// Date and time entry.
constexpr Entry date_entries[] = {
    {1, "Bitte das heutige Datum einstellen bzw. bestätigen:"},
    {2, "Das Datum muß unbedingt korrekt sein, denn dieses Programm steuert"},
    {3, "zeitabhängige Daten (Rendite, Zinsen), und ohne korrektes Datum ist"},
    {4, "logischerweise keine korrekte Berechnung möglich!"},
    {5, "Die Einstellung der Uhrzeit ist dagegen nicht zwingend."},
    {6, "Datum"},
    {7, "OK und weiter"},
    {8, "Tag"},
    {9, "Monat"},
    {10, "Jahr"},
    {11, "Uhrzeit"},
    {12, "Stunden"},
    {13, "Minuten"},
    {14, "Nächster Monat"},
};

// Start screen and info viewer.
constexpr Entry start_entries[] = {
    {0, "Tessaro"},
    {6, "Für weitere Infos bitte Mausklick in dieses Textfeld ..."},
    {7, "Einrichtung eines neuen Fonds"},
    {8, "Durchlauf eines bestehenden Fonds"},
    {10, "Ende"},
    {11, "Version:  Linux - "},
    {16, "Textsrollen: Mausklick links / rechts           Ende: Mausklick außerhalb Textbox"},
};

// Security name entry.
constexpr Entry name_entry_entries[] = {
    {1, "Hier kann ein Name für das Wertpapier eingegeben werden:"},
    {2, "Klicken Sie dazu in der Buchstabenleiste unten die einzelnen Zeichen mit der Maus"},
    {3, "an. Der Name muß mindestens aus 2 und höchstens aus "},
    {4, "  Zeichen bestehen."},
    {5, "Verwenden Sie notfalls eine Abkürzung."},
    {6, "Erstes Zeichen muß immer ein Buchstabe sein, nie Zahl oder Unterstrich."},
    {7, "Namen löschen"},
    {8, "OK"},
    {9, "Bitte mindestens 2 Zeichen eingeben !"},
};

// General alerts, button sets and shared labels.
constexpr Entry message_entries[] = {
    {0, "Bildschirm ins Clipboard kopieren ?"},
    {2, "Ablauf:"},
    {3, "Bezug:"},
    {4, "Tageskurs"},
    {5, "Spesen"},
    {6, "Nicht genug Speicher zur Programmausführung !"},
    {7, "    Ja    |  Nein  "},
    {8, "Programm beenden ?|(Löscht alle nicht gespeicherten Daten !)"},
    {9, "Zu geringe Auflösung; VGA notwendig !"},
    {10, "Dividende:"},
    {11, "Kein Platz mehr auf Laufwerk !"},
    {12, "Nochmals speichern (Sicherheitskopie) ?"},
    {13, "Diese Datei paßt nicht zu diesem Programm !"},
    {14, "Falsche Datei oder Lesefehler !"},
    {23, "Freier Speicher:  "},
    {25, "Zusatz-Rendite:"},
    {26, "Bitte erst Graphik einschalten !"},
    {27, "Speicher knapp ! Je nach Graphikkarte, Druckertyp| und Drucker-Warteschlange könnten Probleme auftreten !"},
    {28, "Weiter|Abbruch"},
    {29, "Gesamter heutiger Transaktionsbetrag nach Spesen: "},
};

// Setup overview.
constexpr Entry setup_check_entries[] = {
    {0, "Alles falsch, Neustart !"},
    {1, "OK, speichern !"},
    {2, "Einrichtungskontrolle:"},
    {3, "(Änderungen durch Mausklick auf Begriff oder Zahl)"},
};

// Accounts, deposits, withdrawals and interest.
constexpr Entry account_entries[] = {
    {0, "Kreditkonto"},
    {1, "Kontostand"},
    {2, "Arbeitskonto"},
    {3, "Renditekonto"},
    {4, "Haben-Zins"},
    {5, "Soll-Zins"},
    {6, "Einzahlungen"},
    {7, "Gutschriften"},
    {8, "Auszahlungen"},
    {9, "Lastschriften"},
    {10, "Bitte Kontostände und Zinssätze überprüfen bzw. einstellen :"},
    {11, "Zum Einstellen bitte Mausklick links/rechts auf die gelben Boxen."},
    {12, "Irrtum, alte Werte restaurieren !"},
    {13, "Irrtum, zurück"},
    {14, "Bitte keine Beträge im Zusammenhang mit Optionsgeschäften oder Käufen bzw."},
    {15, "Verkäufen von Wertpapieren eingeben. Diese Beträge werden automatisch verbucht."},
    {16, "Welche Art von Einzahlung oder Gutschrift auf das Arbeitskonto ?"},
    {17, "Einzahlungen von Anlegerseite zur"},
    {18, "Erhöhung des Anlagekapitals."},
    {19, "Gutschrift von Haben-Zinsen."},
    {20, "Dividenden und außergewöhnliche Anlageerträge,"},
    {21, "Gebührenerstattungen, etc. - keine Zinsen."},
    {22, "Welche Art von Auszahlung oder Lastschrift vom Arbeitskonto ?"},
    {23, "Auszahlungen an den Anleger zur"},
    {24, "Minderung des Anlagekapitals."},
    {25, "Abbuchung von Soll-Zinsen."},
    {26, "Anlageaufwand, Gebühren und"},
    {27, "und ähnliche Kosten - keine Kreditzinsen."},
    {28, "Bitte die Einzahlungssumme einstellen:"},
    {29, "Arbeitskonto-Zugang "},
    {30, "Bitte die Auszahlungssumme einstellen:"},
    {31, "Arbeitskonto-Abgang "},
    {32, "Bitte die Aufwands-Abbuchung einstellen:"},
    {33, "Bitte die Soll-Zins Abbuchung einstellen:"},
    {34, "Bitte die Art der Einzahlung genauer bestimmen:"},
    {35, "Reguläre Dividenden:"},
    {36, "Alle übrigen außerordentlichen Anlageerträge,"},
    {37, "Gebührenerstattungen, etc. - keine Zinsen:"},
    {38, "Bitte den Betrag der außerordentlichen Einnahme einstellen"},
    {39, "Bitte Dividendeneingang einstellen:"},
    {40, "Cash-Zufluß zum Arbeitskonto"},
    {41, "Dazugehörendes Steuerguthaben"},
    {42, "Bitte stellen Sie den Betrag der Soll-Zinsen zwecks Abbuchung vom"},
    {43, "Arbeitskonto ein. Letzte Soll-Zins Abbuchung war am    : "},
    {44, "Seitdem intern berechnete Soll-Zinssumme: "},
    {45, "Bitte stellen Sie den Betrag der Haben-Zinsen zwecks Einbuchung"},
    {46, "auf das Arbeitskonto ein."},
    {47, "Letzte Haben-Zins Einbuchung war am   : "},
    {48, "Seitdem intern berechnete Haben-Zinssumme: "},
    {49, "Intern rechnerisch aufgelaufene und noch nicht auf dem Arbeitskonto"},
    {50, "verbuchte Haben-Zinsen. Die eben getätigte Zahlung ist bereits abgezogen."},
    {51, "Noch offene Haben-Zinsen:"},
    {52, "verbuchte Soll-Zinsen. Die eben getätigte Zahlung ist bereits abgezogen."},
    {53, "Noch offene Soll-Zinsen:"},
    {54, "Bitte korrigieren Sie die hier angezeigte und noch nicht eingebuchte"},
    {55, "<Restsumme>, wenn diese deutlich von der Realität abweicht !"},
};

// Fee settings.
constexpr Entry fee_entries[] = {
    {0, "Bitte stellen Sie die Spesenbelastung bei Kauf oder Verkauf ein. Die Angabe"},
    {1, "bezieht sich auf Aktien und Optionsscheine des zugrunde liegenden Wertes"},
    {2, "und der Referenzwerte, aber nicht auf Optionen."},
    {3, "Die Spesen für Optionen werden anschließend getrennt eingestellt !"},
    {4, "Zurück"},
    {5, "Pauschalgebühr je Option :"},
    {6, "Falls Optionsgeschäfte mit einer Pauschalgebühr je"},
    {7, "Option abgegolten werden, dann stellen Sie diese"},
    {8, "bitte hier ein. Daneben dürfen dann aber keine"},
    {9, "weiteren Gebühren für Optionen eingestellt werden."},
    {10, "Grundgebühr je Option :"},
    {11, "Falls bei Optionsgeschäften eine Grundgebühr je"},
    {12, "einzelne Option (Kontrakt) zusätzlich zu anderen"},
    {13, "Gebühren erhoben wird, dann bitte hier einstellen."},
    {14, "Grundgebühr je Optionsklasse :"},
    {15, "Falls je Optionsklasse (Optionen gleicher Art, Basis,"},
    {16, "Ablauftermin) jeweils eine Grundgebühr anfällt, dann"},
    {17, "diese bitte hier einstellen."},
    {18, "Grundgebühr je Gesamtauftrag :"},
    {19, "Falls dagegen (oder zusätzlich) je Gesamtauftrag,"},
    {20, "egal wie viele verschiedene Optionsklassen dieser"},
    {21, "umfaßt, eine Grundgebühr anfällt, dann diese bitte"},
    {22, "hier einstellen."},
    {23, "? Entweder - Oder ?|Entweder Pauschalgebühr,|oder andere Gebühren.|Aber nie beides gleichzeitig !"},
    {24, "Nun bitte Spesen für Optionen in absoluten Beträgen eingeben."},
    {25, "Spesen in % für Optionen können später zusätzlich eingestellt werden."},
    {26, "Ende Spesen-Einstellung"},
    {27, "Bitte geben Sie nun eventuelle Spesen in % bei Optionsgeschäften entsprechend der"},
    {28, "Staffelung ein (je Optionsklasse)."},
    {29, "Transaktionswerte in "},
    {30, ". Spesen in % vom Transaktionswert."},
    {31, "bis "},
    {32, "über "},
    {33, "zu "},
    {34, "ergibt nach Spesen eine"},
    {35, "negative Einnahme von:"},
};

// Margin settings.
constexpr Entry margin_entries[] = {
    {0, "Bitte stellen Sie jetzt die für die orginal Index-Marginberechnung nötige"},
    {1, "maximal erwartete tägliche Schwankung des Index, das sogenannte"},
    {2, "<Margin-Intervall> ein (in Prozent des Index):"},
    {3, "Bitte anklicken, ob zur Marginberechnung eine Universalformel oder die"},
    {4, "orginale Index-Formel genutzt werden soll. Die orginal Index-Formel kann"},
    {5, "nur bei einem Index als Leitwert gewählt werden!"},
    {6, "Orginal Index Formel"},
    {7, "Universalformel"},
    {8, "Margin-Universalformel: Bitte stellen Sie jetzt die vom Stillhalter"},
    {9, "zu stellende minimale Sicherheit (Margin) in Prozent vom aktuellen"},
    {10, "Index-Stand ein. Die beiden Zahlen können gleich sein."},
    {11, "Die aktuellen Optionspreise werden automatisch zur Margin addiert!"},
    {12, "<Normale> Margin:"},
    {13, "Minimale Margin bei Optionen aus dem Geld:"},
    {14, "Margin-Universalformel: Erleichterung bei short Kombinationen ?"},
    {15, "Bitte stellen Sie die Margin-Belastung für die jeweils kleinere offene Seite"},
    {16, "(Seite mit niedrigerer Margin-Forderung) ein, also entweder für alle offenen"},
    {17, "Call-Positionen oder für alle offenen Put-Positionen. Beispiele:"},
    {18, "100% = keine Margin-Erleichterung, d.h. volle Margin für beide Seiten."},
    {19, "  50% = nur halbe Margin-Forderung für die kleinere Seite."},
    {20, "    0% = grundsätzlich keine Margin-Forderung für die kleinere Seite."},
    {21, "Belastung der kleineren Seite:"},
    {22, "Bitte stellen Sie jetzt den Prozentwert ein, mit dem die folgenden"},
    {23, "Wertpapiere zur Deckung der Margin angerechnet werden."},
    {24, "Festverzinsliche Werte:"},
    {25, "Aktien, Optionsscheine, etc.:"},
    {26, "Bitte anklicken, ob Kreditbeträge (Kredit-Konto) als Sicherheit zum"},
    {27, "Optionsschreiben dienen werden können, oder ob das Kredit-Konto immer"},
    {28, "automatisch vom Gesamtbetrag des als Sicherheit akzeptierten Betrags"},
    {29, "abgezogen werden muß."},
    {30, "Kredit muß abgezogen werden."},
    {31, "Kredit kann genutzt werden."},
    {32, "Ende Margin-Einstellung"},
    {33, "Bitte anklicken, ob im Bestand vorhandene Leitwert-Papiere zuerst als direkte"},
    {34, "Deckung für geschriebene Calls dienen sollen, oder ob solche Wertpapiere"},
    {35, "grundsätzlich nur indirekt mit Tageskurs mal Anrechnungsprozentsatz in den"},
    {36, "als Sicherheit dienenden Deckungsbetrag eingehen sollen."},
    {37, "Zuerst als direkte Deckung."},
    {38, "Immer nur indirekte Deckung."},
    {39, "Margin"},
};

// Market and lead-value selection, exercise style, fund number, contract size, expiry cycle.
constexpr Entry market_entries[] = {
    {0, "Bitte Ländermodus und Leitwert (Index oder Aktie) wählen:"},
    {1, "GB  -  Index :  FT-SE-100"},
    {2, "USA  -  Index :  SP-500"},
    {3, "D  -  Index :  DAX"},
    {4, "CH  -  Index :  SMI"},
    {5, "F  -  Index :  CAC-40"},
    {6, "NL  -  Index :  EOE"},
    {7, "GB  -  Aktie"},
    {8, "USA  -  Aktie"},
    {9, "D  -  Aktie"},
    {10, "CH  -  Aktie"},
    {11, "F  -  Aktie"},
    {12, "NL  -  Aktie"},
    {13, "Irrtum, Neustart !"},
    {14, "Bitte Ausübungsmodus der Optionen anklicken:"},
    {15, "Amerikanische Option: Kann jederzeit ausgeübt werden."},
    {16, "Europäische Option:     Kann nur zum Ablauftag ausgeübt werden."},
    {17, "Die übliche Einstellung für  "},
    {18, "  ist hier voreingestellt."},
    {19, "Amerikanischer Typ"},
    {20, "Europäischer Typ"},
    {21, "Hier können Sie dem neu eingerichteten Index-Fonds zwechs"},
    {22, "Unterscheidung von anderen Fonds eine Nummer von 0-9 geben."},
    {23, "Keine Nummer"},
    {24, "Bitte den Haupt-Options-Ablauf-Zyklus wählen:"},
    {25, "Bitte die Stückzahl pro Optionskontrakt einstellen bzw. bestätigen. Dieser"},
    {26, "Wert kann später nicht mehr geändert werden."},
    {27, "Die übliche Einstellung ist hier voreingestellt."},
};

// Warrant entry.
constexpr Entry warrant_entries[] = {
    {0, "Bitte vollständige Optionsschein-Daten durch Mausklick auf die Kästchen"},
    {1, "einstellen: Mausklick links - Wert steigt, Mausklick rechts - Wert sinkt."},
    {2, "Optionsscheine auf Leitwert: "},
    {3, "Optionsschein auf Ref1  : "},
    {4, "Optionsschein auf Ref2  : "},
    {5, "Ablauf:       Tag  Monat  Jahr            Bezugskurs    Stück je Option       Call/Put"},
    {7, "Bitte Ablaufdatum (Tag, Monat) mit"},
    {8, "linken/rechten Mausklick einstellen"},
    {9, "und Ablaufwoche ablesen."},
    {10, " Tag            Monat     =     Kalenderwoche"},
};

// Load check screen.
constexpr Entry load_check_entries[] = {
    {0, "Ladekontrolle:"},
    {1, "Geladene Datei:     "},
    {2, "Datum Fondsstart:   "},
    {3, "Betrag Fondsstart:   "},
    {4, "Letzte Bearbeitung: "},
    {5, "Heutiges Datum:     "},
    {6, "Letzte Daten:"},
};

// Prices of the day, option prices, OPN screen.
constexpr Entry price_entries[] = {
    {0, "Bitte die aktuellen Kurse einstellen bzw. bestätigen - Datum: "},
    {1, "Dazu bitte mit dem Mauspfeil auf Vor- oder Nachkommakurs zeigen:"},
    {2, "Mausklick links - Kurs steigt       Mausklick rechts - Kurs sinkt"},
    {3, "Namenseingabe Referenzwerte:  Mausklick auf rot umrandeten Namen."},
    {4, "1/10 Index-Scheine"},
    {5, "Bitte wählen, ob Sie für Ihre aktuellen Bestände von Optionen manuell"},
    {6, "aktuelle Marktkurse eingeben wollen, oder ob automatisch theoretische"},
    {7, "Optionskurse nach dem Black/Scholes Modell eingesetzt werden sollen."},
    {8, "(Auch theoretische Kurse können Sie später jederzeit manuell ändern.)"},
    {9, "Manuelle Eingabe von Marktkursen"},
    {10, "Automatisch theoretische Kurse einsetzen"},
    {11, "TYP           MONAT         BASIS                    PREISFELD"},
    {12, "Jetzt bitte die Preise der eingeblendeten Optionen einstellen. Fahren Sie"},
    {13, "dazu mit der Maus in den Vorkommateil und/oder Nachkommateil des"},
    {14, "entsprechenden Preisfeldes."},
    {15, "Maustaste links: Preis steigt                 Maustaste rechts: Preis sinkt"},
    {16, "Bitte die Grunddaten zur Berechnung theoretischer Optionspreise eingeben."},
    {17, "Dazu bitte mit dem Mauspfeil in das betreffende Zahlenkästchen zeigen:"},
    {18, "Mausklick links - Zahl wächst          Mausklick rechts - Zahl schrumpft"},
    {19, "OPN = aktuelle implizite Volatilität der "},
    {20, "-Optionen"},
    {21, "OPN-Werte implizit berechnen"},
    {22, "Call OPN"},
    {23, "Put  OPN"},
    {24, "Marktzins"},
    {25, "Bitte einge aktuelle Marktpreise für Optionen eingeben:"},
    {26, "Bitte geben Sie die Preise möglichst vieler der unten eingeblendeten"},
    {27, "-Optionen ein. Sie können ersatzweise auch in Laufzeit"},
    {28, "und Basis ähnliche Optionen wählen. Ablaufmonat, Basis und Preis"},
    {29, "können durch gezielten Mausklick links bzw. rechts verstellt werden."},
    {30, "Wenn Sie nicht über den aktuellen Marktpreis einer Option verfügen,"},
    {31, "dann stellen Sie den Preis der entsprechenden Option unbedingt auf"},
    {32, "Null,- keinesfalls einen falschen Preis eingeben oder stehen lassen."},
};

// Tax credit conversion, dividends, preferences, what-if panel.
constexpr Entry settings_entries[] = {
    {0, "Steuerguthaben in Cash auf Arbeitskonto wandeln ?"},
    {1, "Es kann maximal das zur Zeit vorhandene Steuerguthaben von"},
    {2, " umgewandelt werden."},
    {3, "Bitte stellen Sie den zu wandelnden Betrag hier ein:"},
    {4, "Bitte die erwarteten bzw. aktuellen Dividenden (jährlich) einstellen."},
    {5, "Je nach Einzelfall Beträge inclusive Steuerguthaben eingeben."},
    {6, "Einstellungen mit linken/rechten Mausklick in den Vorkomma- oder "},
    {7, "Nachkommabereich der Zahl."},
    {8, "Diese Voreinstellungen werden als Standardeinstellung gespeichert."},
    {9, "Verstellung durch Mausklick; bei Zahlen Mausklick links/rechts."},
    {10, "Gesperrter Modus, d.h. Stillhalterorientierung ?"},
    {11, "Renditeziel-Steuerung an ?"},
    {12, "Erwartete Dividenden einbeziehen ?"},
    {13, "Externe Zeitzielvorgabe ?"},
    {14, "Zusatz-Rendite relativ in Prozent ?"},
    {15, "Iso-Kurven-Anzeige ?"},
    {16, "Restlaufzeitverkürzung bei Optionsscheinen ?"},
    {17, "An externe Zeitzielvorgabe koppeln ?"},
    {18, "WOCHEN"},
    {19, "JAHRE"},
    {20, "  Ja  "},
    {21, "Nein"},
    {22, " Netto "},
    {23, "Brutto"},
    {24, "Druckgröße, z.B. 300 cpi = 300, 360 cpi = 400, 180 cpi = 200"},
};

// Menu bar of the main screen.
constexpr Entry menu_entries[] = {
    {0, "Datei/Druck   "},
    {1, "Daten   "},
    {2, "Arbeiten   "},
    {4, "Eingabe fixieren"},
    {5, "Datei Laden"},
    {6, "Datei Speichern"},
    {7, "Drucken"},
    {8, "Ins Clipboard"},
    {9, "Neuer Fonds"},
    {10, "Ende"},
    {11, "Kurse"},
    {12, "Dividenden"},
    {13, "Derivate"},
    {14, "Datum"},
    {15, "Konto"},
    {16, "Spesen"},
    {17, "Margin"},
    {18, "Options-Zyklen"},
    {19, "GZ-Manipulieren"},
    {20, "Tagesbilanz"},
    {21, "Fonds-Info"},
    {22, "Voreinstellungen"},
    {23, "Was-wäre-wenn"},
    {24, "Simulierter Lauf"},
    {25, "Aktiensplit"},
    {26, "Info"},
    {27, "Steuerguthaben"},
    {28, "Export (CSV)…"},
    {29, "Kurse aus Datei…"},
    {30, "Risiko"},
    {31, "Kurve heute"},
};

// Main screen, trials, results, what-if panel, settlement.
constexpr Entry main_screen_entries[] = {
    {0, "  ANZAHL           KAUF/VERKAUF              BASIS            MONAT          PREIS   ."},
    {1, "Hilfe"},
    {2, "Hilfe bei diesem Versuch nicht mehr| möglich, da schon Anzahlen eingegeben !| Erst Anzahl löschen und <Run> drücken"},
    {3, "Vergleichs-Aufträge:"},
    {4, "Marg: "},
    {5, "Unvollständige Eingabe! Bitte entweder|Zeile vervollständigen, oder Anzahl auf|Null setzen."},
    {6, " Vergleich No."},
    {7, " Bearbeitung No."},
    {8, "SOLL:"},
    {9, "IST :"},
    {10, "END:"},
    {11, "SWA:                    %"},
    {12, "DAY:"},
    {13, "KTO:"},
    {14, "Zahlenüberlauf:|Zu viele Optionen und/oder zu hohe|Put-Basiskurse und/oder zu hoher Kurs!"},
    {15, "Zahlenüberlauf:|Zu viele Puts und/oder zu|hohe Basiskurse der Puts!"},
    {16, "Zahlenüberlauf:|Zu viele Calls und/oder zu|niedrige Basiskurse der Calls!"},
    {17, "Zahlenüberlauf:|Max 9999 Calls je Callklasse, d.h.|je Zeile oben rechts möglich."},
    {18, "Zahlenüberlauf:|Max 9999 Puts je Putklasse, d.h.|je Zeile oben rechts möglich."},
    {19, "Hinweis "},
    {20, "Der "},
    {21, "zu "},
    {22, "ergibt nach Spesen eine"},
    {23, "negative Einnahme von:"},
    {24, "Zahlenüberlauf:|Max. 13 verschiedene Calls möglich !"},
    {25, "Zahlenüberlauf:|Max. 13 verschiedene Put möglich !"},
    {26, "Änderungen speichern ?"},
    {27, "Achtung:  Bei Betätigung der|folgenden Funktion werden|alle Versuchseingaben gelöscht !"},
    {28, " Weiter | Zurück "},
    {29, "Achtung:  Bei Betätigung der folgenden Funktion werden alle aktuellen|Versuchseingaben gelöscht !  Vorher Drucken oder Speichern ?"},
    {30, "Abbruch|Speichern|Drucken|Beides|Weiter"},
    {31, "Traded-Call-OPN:"},
    {32, "Traded-Put-OPN:"},
    {33, "OS-Restlaufzeitverkürzung Wochen:"},
    {34, "OPN: "},
    {35, "RLZ: "},
    {36, "Ren: "},
    {38, "Bezugskurs/zahl:   "},
    {39, " Jahre"},
    {40, "KURSVERHÄLTNIS:               RENDITE:"},
    {41, "Hier werden immer die wirklichen, gemessenen Werte angezeigt und keine"},
    {42, "< WAS-WÄRE-WENN EINSTELLUNGEN >"},
    {43, "Ziel-Laufzeit Wochen:"},
    {44, "Gesamte Belastung:"},
    {45, "Gesamter Sharewert:"},
    {46, "Transaktionswert:"},
    {47, "Jährl. Zinskosten:"},
    {48, "Jährl. Zinserträge:"},
    {49, "Jährl. Dividenden:"},
    {50, "Aktuel.Eigenkapital:"},
    {51, "Ziel-Rendite in Prozent:"},
    {52, "Jährl. Ziel-Ertrag:"},
    {53, "Jährl. Zusatz-Ertrag:"},
    {54, "Wöchl. Zusatz-Ertrag:"},
    {55, "Marktzins in Prozent:"},
    {57, "Bitte erst <ISO> ausschalten !"},
    {58, "Bitte erst die Orginalwerte bei|<Was-wäre-wenn> restaurieren !"},
    {60, "OK, Rechnen"},
    {61, "Orginalwerte restaurieren"},
    {62, "           OPN"},
    {63, "KURSVERHÄLTNIS"},
    {64, "RESTLAUFZEITVERKÜRZUNG ALLER"},
    {65, "OPTIONSSCHEINE UM WOCHEN:"},
    {66, "      GEÄNDERTER  MARKTZINS:"},
    {67, "            ISO-KURVEN  ANZEIGE:"},
    {68, "            SOLLPROFIT-ZEITZIEL:"},
    {69, "         WOCHEN        =        JAHRE"},
    {70, "Sollen die hier unten rechts gemachten Eingaben|wirklich als echte Eingaben übernommen werden ?"},
    {71, "Keine Eingabe erfolgt. Es können nur die aktuellen|Kurse bzw. Optionspreise gespeichert werden."},
    {72, " Abbruch | Speichern "},
    {73, "Abbruch"},
    {74, "Eingabe"},
    {75, "Abrechnungswert aller unten"},
    {76, "eingestellten Transaktionen"},
    {77, "nach Spesen."},
};

// Daily balance, printed report, stock split.
constexpr Entry balance_entries[] = {
    {0, "Startdatum: "},
    {1, "Startsumme: "},
    {2, "Saldo Ein-/Auszahlungen seitdem: "},
    {3, "Aktiva:"},
    {4, "Bilanz zum "},
    {5, "Passiva:"},
    {6, "Saldo offene Optionen"},
    {7, "kum.Steuerguthaben"},
    {8, "rechn. Haben-Zinsen"},
    {9, "Eigenkapital"},
    {10, "Fremdkapital:"},
    {11, "Kredit, Kontoüberziehung"},
    {12, "Saldo offene Optionen"},
    {13, "rechn. Soll-Zinsen"},
    {15, " splitten ?"},
    {16, "Bitte das Splitverhältnis einstellen und/oder bestätigen:"},
    {17, " Stück alte Aktien : "},
    {18, " Stück neue Aktien : "},
    {19, "Aktiensplit : "},
    {20, "alte Calls:"},
    {21, "neue Calls:"},
    {22, "alte Puts:"},
    {23, "neue Puts:"},
    {24, "Anzahl    Monat    Basis    Preis"},
    {25, "Nicht splitten !"},
    {26, "OK splitten !"},
    {27, "Der Split ist zur Zeit nicht möglich."},
    {28, "Bitte sehen Sie im Handbuch nach."},
    {29, "? Basiskurs ?"},
    {30, "? Anzahl ?"},
};

// Profit-zone manipulation.
constexpr Entry profit_zone_entries[] = {
    {0, "Gewinnzone manipulieren ?"},
    {1, "Hier kann die Gewinnzone von"},
    {2, "Versuch Nr. 0 außer der Reihe"},
    {3, "angehoben oder abgesenkt werden."},
    {4, "Beachten Sie dazu unbedingt die"},
    {5, "Hinweise im Handbuch !"},
    {6, "Gesamte GZ-Manipulationen seit "},
    {7, "Fondsstart: "},
    {8, "Aktuelle Manipulation "},
    {9, "Gewinnzone anheben"},
    {10, "Gewinnzone absenken"},
    {11, "Altzustand restaurieren"},
};

// Info text: what the program is for and how the mouse works. Empty lines
// separate paragraphs; lines fit the 560 pixels of the viewer's text box.
constexpr Entry info_entries[] = {
    {1, "Tessaro  -  Kurze Einführung"},
    {3, "Tessaro ist ein Programm zur Führung eines Optionsfonds. Ein Fonds beruht auf einem"},
    {4, "Leitwert, einem Aktienindex oder einer einzelnen Aktie, der an einer von sechs Börsen"},
    {5, "gehandelt wird: USA, Deutschland, Großbritannien, Frankreich, Schweiz, Niederlande."},
    {6, "Neben dem Leitwert (bei einem Index 1/10 Index-Scheine) hält der Fonds gehandelte"},
    {7, "Calls und Puts auf den Leitwert, bis zu drei Optionsscheine auf den Leitwert und"},
    {8, "zwei Referenzwerte mit je einem Optionsschein."},
    {10, "Zum Fonds gehören drei Konten: das Arbeitskonto, über das alle Geschäfte laufen,"},
    {11, "das Kreditkonto und das Renditekonto. Käufe, Verkäufe und Optionsgeschäfte bucht"},
    {12, "das Programm selbst. Ein- und Auszahlungen, Zinsen und Dividenden werden im Menü"},
    {13, "<Daten> unter <Konto> eingestellt."},
    {15, "Optionen bewertet das Programm nach dem Black/Scholes Modell. Aus Marktpreisen"},
    {16, "berechnet es die implizite Volatilität (OPN) der Calls und der Puts. Mit diesen"},
    {17, "Werten setzt es auf Wunsch theoretische Preise für alle Optionen ein."},
    {19, "Der Hauptbildschirm nimmt bis zu drei Versuche mit neuen Aufträgen auf."},
    {20, "Ein Mausklick auf <R u n> wertet einen Versuch aus: Ergebnis am Ablauftag über einer"},
    {21, "Spanne von Leitwert-Kursen, Gewinnzone, Margin für die geschriebenen Optionen,"},
    {22, "Spesen, Zinsen und die wichtigsten Fondskennzahlen. Zwei Tafeln zeigen Fonds und"},
    {23, "Versuch nebeneinander, auf Wunsch auch als Graphik. Mit <Eingabe fixieren> wird"},
    {24, "ein Versuch abgerechnet, in den Fonds übernommen und der Fonds gespeichert."},
    {26, "Jeder Fonds wird in einer eigenen Fondsdatei gespeichert. Jede Speicherung legt eine"},
    {27, "Datei mit der nächsten Nummer an, ältere Stände bleiben erhalten. Nicht gespeicherte"},
    {28, "Änderungen gehen verloren, wenn der Hauptbildschirm über <Datei Laden> oder"},
    {29, "<Neuer Fonds> verlassen wird."},
    {31, "Ein neuer Fonds wird einmal eingerichtet: Markt und Leitwert, Voreinstellungen,"},
    {32, "Datum, Kurse, Dividenden, Options-Zyklen, Spesen, Margin und Konten. Danach wird er"},
    {33, "Tag für Tag durchlaufen: Datum bestätigen, Tageskurse einstellen, Optionspreise"},
    {34, "eingeben oder berechnen lassen, OPN-Werte prüfen und auf dem Hauptbildschirm"},
    {35, "arbeiten."},
    {37, "Bedienung: Alle Eingaben erfolgen mit der Maus. Mausklick links erhöht einen Wert"},
    {38, "oder führt weiter, Mausklick rechts senkt ihn oder führt zurück. Werden beide"},
    {39, "Maustasten zugleich gedrückt, so zählt das wie ein Mausklick links. <OK und weiter>"},
    {40, "schließt eine Seite ab und führt zur nächsten, <Zurück> führt zur vorigen Seite."},
    {42, "Werte, die sich verstellen lassen, stehen meist in gelben Kästchen. Zum Verstellen"},
    {43, "reicht es aus, mit dem Mauspfeil im jeweiligen Kästchen auf einen bestimmten"},
    {44, "Begriff oder eine Zahl zu zeigen und Mausklick links: Zahl wächst, Mausklick rechts:"},
    {45, "Zahl sinkt. Die Schrittweite kann vorher bei <STEP> gewählt werden. In einigen Fällen"},
    {46, "kommt es darauf an, ob in den Vorkomma oder Nachkommabereich der Zahl geklickt"},
    {47, "wird."},
    {49, "Die Schrittweite wird in einem Feld aus sechs Kästchen gewählt, das mit <STEP 1>"},
    {50, "beginnt: für Preise, Anzahlen und Prozentsätze von 1 bis 100, für Geldbeträge von"},
    {51, "1 bis 100.000. Die gewählte Stufe gilt für alle folgenden Mausklicks auf Zahlen."},
    {53, "Ein Mausklick auf einen Begriff schaltet zwischen seinen Einstellungen um. Die Menüs"},
    {54, "<Datei/Druck>, <Daten> und <Arbeiten> des Hauptbildschirms bieten die übrigen"},
    {55, "Funktionen: Laden, Speichern und Drucken, Kurse, Konten, Spesen und Margin,"},
    {56, "Was-wäre-wenn, Simulierter Lauf, Tagesbilanz, Aktiensplit und die Manipulation der"},
    {57, "Gewinnzone."},
    {59, "Mit <Was-wäre-wenn> lässt sich prüfen, wie andere OPN-Werte, Kurse oder Zinssätze"},
    {60, "auf den Fonds wirken würden; <Orginalwerte restaurieren> stellt die gemessenen"},
    {61, "Werte wieder her. <Simulierter Lauf> löscht die Versuchseingaben und führt mit"},
    {62, "neuem Datum und neuen Kursen durch den täglichen Ablauf."},
    {64, "Die Tagesbilanz zeigt Aktiva und Passiva des Fonds zum heutigen Datum. <Drucken>"},
    {65, "gibt den Hauptbildschirm mit Fondsdaten und Tagesbilanz auf einer Seite aus,"},
    {66, "<Ins Clipboard> kopiert den Bildschirm in die Zwischenablage."},
};

// The assertions pair each table with its list at compile time, so a wrong number stops the build
// instead of writing past a table at run time. decltype names the member's type without needing a
// TextTables object. This list ends at 6, so the table needs at least 7 slots, one more than
// order_type_spare saves.
static_assert(fits<decltype(TextTables::order_type)>(order_type_entries));
// Numbers 0 to 2 without a gap: the table needs at least 3 slots, and slot 0 holds blanks rather
// than an empty text.
static_assert(fits<decltype(TextTables::buy_sell)>(buy_sell_entries));
// The list starts at 1, which passes because 1 > -1. Slot 0 gets no text from it, and the last
// number, 14, calls for at least 15 slots.
static_assert(fits<decltype(TextTables::date)>(date_entries));
// A list with wide gaps: 0 is followed by 6, 8 by 10 and 11 by 16. Seven entries therefore need at
// least 17 slots; the size follows from the highest number, not from the count of entries.
static_assert(fits<decltype(TextTables::start)>(start_entries));
// Numbers 1 to 9, so at least 10 slots, with slot 0 left without a text.
static_assert(fits<decltype(TextTables::name_entry)>(name_entry_entries));
// Traced through fits: 0 passes against -1, 2 against 0, and so on up to 14, then 23, 25 and
// finally 29, which needs a table of at least 30 slots. Slots 1, 15 to 22 and 24 have no entry. A
// new message can take one of them, provided it is inserted at its place in the rising order.
static_assert(fits<decltype(TextTables::message)>(message_entries));
// Four entries, 0 to 3, without a gap; a fifth numbered 4 compiles only if the table has at least
// 5 slots.
static_assert(fits<decltype(TextTables::setup_check)>(setup_check_entries));
// Numbers 0 to 55 without a gap, so at least 56 slots. Many sentences here run over two or more
// entries, such as 17 and 18, so moving one line means moving its neighbours with it.
static_assert(fits<decltype(TextTables::account)>(account_entries));
// Numbers 0 to 35 without a gap, so at least 36 slots. Inserting a line in the middle means
// renumbering those after it, and with them the places that read those slots.
static_assert(fits<decltype(TextTables::fee)>(fee_entries));
// Numbers 0 to 39, at least 40 slots. The check looks at numbers only: two texts exchanged between
// their entries would still compile.
static_assert(fits<decltype(TextTables::margin)>(margin_entries));
// Numbers 0 to 27, at least 28 slots. Entries 1 to 6 are the index choices and 7 to 12 the share
// choices with the countries in the same order, so a country's share entry is its index entry plus
// 6: the DAX line is 3 and "D  -  Aktie" is 9.
static_assert(fits<decltype(TextTables::market)>(market_entries));
// Number 6 is skipped: after 5 comes 7, which passes because 7 > 5. The last number is 10, so at
// least 11 slots are needed.
static_assert(fits<decltype(TextTables::warrant)>(warrant_entries));
// Numbers 0 to 6 without a gap, so at least 7 slots.
static_assert(fits<decltype(TextTables::load_check)>(load_check_entries));
// Numbers 0 to 32 without a gap, so at least 33 slots. Entries 20 and 27 begin with a hyphen, as
// the second half of a compound word; the hyphen belongs to the text.
static_assert(fits<decltype(TextTables::price)>(price_entries));
// Numbers 0 to 24 without a gap, so at least 25 slots.
static_assert(fits<decltype(TextTables::settings)>(settings_entries));
// Number 3 is skipped between the three menu titles, 0 to 2, and the commands, which start at 4.
// The last is 31, so at least 32 slots are needed.
static_assert(fits<decltype(TextTables::menu)>(menu_entries));
// Slots 37, 56 and 59 have no entry, and the last number, 77, needs at least 78 slots. Entries 22
// and 23 carry the same words as 34 and 35 of the fee list; the tables are separate, so a change
// of wording has to be made in both.
static_assert(fits<decltype(TextTables::main_screen)>(main_screen_entries));
// Slot 14 has no entry; the last number, 30, needs at least 31 slots. Entries 6 and 12 hold the
// same text, one for each side of the balance. That is allowed, because fits compares numbers and
// not texts.
static_assert(fits<decltype(TextTables::balance)>(balance_entries));
// Numbers 0 to 11 without a gap, so at least 12 slots.
static_assert(fits<decltype(TextTables::profit_zone)>(profit_zone_entries));
// Here the gaps carry meaning: slots such as 2, 9 and 14 are the empty lines between paragraphs.
// The last number is 66, so at least 67 slots are needed. The end marker is not part of the list,
// so this check says nothing about its slot.
static_assert(fits<decltype(TextTables::info)>(info_entries));

// Entries 0 to 5 of the order-type texts, kept while the option kind labels
// are swapped in.
std::array<std::string, 6> order_type_spare;
// True from a swap until the next restore or refill. It tells whether order_type_spare holds the
// labels to put back, and so lets swap_in_option_kind_labels and restore_option_kind_labels be
// called twice in a row without harm.
bool option_kind_labels_in = false;

}  // namespace

// Gives the one set of tables by reference, so a refill or a label swap is seen by everyone who
// reads through it. Until fill_text_tables has run, the tables hold only what a new TextTables
// starts with and none of the texts from the lists.
TextTables& texts() {
    // Built on the first call rather than at program start, so the tables exist even if the
    // initialisation of another global asks for them first. Later calls return the same object.
    static TextTables tables;
    return tables;
}

// Brings all tables to their initial state, whatever was changed before. It has to run before the
// texts are shown and before the option kind labels are swapped in. It may run again: the object
// returned by texts() stays the same and only its contents are replaced. The order of the
// set_entries calls does not matter, since each writes a different table.
void fill_text_tables() {
    TextTables& t = texts();
    // Clears leftovers first, because set_entries touches only the listed slots. Without this, a
    // text put into a slot that has no entry, such as message 1, would survive a refill.
    t = TextTables{};
    // Goes with the reset: the refill brings the ordinary order-type labels back, so no swap is in
    // force any more. If the flag stayed true, the next swap_in_option_kind_labels would return at
    // once and the ordinary labels would stay on show.
    option_kind_labels_in = false;
    // Fills all seven slots, 0 to 6. The label swap copies texts from one slot of this table to
    // another, so it depends on this step having been done.
    set_entries(t.order_type, order_type_entries);
    set_entries(t.buy_sell, buy_sell_entries);
    set_entries(t.date, date_entries);
    set_entries(t.start, start_entries);
    set_entries(t.name_entry, name_entry_entries);
    // Slots 1, 15 to 22 and 24 are not written here and stay as the reset above left them.
    set_entries(t.message, message_entries);
    set_entries(t.setup_check, setup_check_entries);
    set_entries(t.account, account_entries);
    set_entries(t.fee, fee_entries);
    set_entries(t.margin, margin_entries);
    set_entries(t.market, market_entries);
    set_entries(t.warrant, warrant_entries);
    set_entries(t.load_check, load_check_entries);
    set_entries(t.price, price_entries);
    set_entries(t.settings, settings_entries);
    set_entries(t.menu, menu_entries);
    set_entries(t.main_screen, main_screen_entries);
    set_entries(t.balance, balance_entries);
    set_entries(t.profit_zone, profit_zone_entries);
    // Writes the paragraphs only; the empty lines between them come from the reset, not from
    // entries of their own.
    set_entries(t.info, info_entries);
    // Set after the list, so the marker would win if the list ever had an entry with the same
    // number. Its place comes from info_end_marker, not from a number in the list, so it has to be
    // kept beyond the last line when the info text grows. The 60 blanks push the word to the
    // right: in the program's fonts, where a digit is as wide as two blanks, they take the width
    // of 30 digits.
    t.info[info_end_marker] = std::string(60, ' ') + "Textende";
}

// Makes the two sell slots show the texts of the plain put and call slots. This changes the shared
// table, so every reader of these slots sees the new labels until restore_option_kind_labels or
// fill_text_tables is called. Callers should pair it with a restore.
void swap_in_option_kind_labels() {
    // A second swap would save the labels that are already swapped in, and the ordinary ones would
    // be lost to restore_option_kind_labels.
    if (option_kind_labels_in) return;
    // Has to be a reference: with a plain auto the lines below would change a local copy and the
    // shared table would stay as it was.
    auto& order_type = texts().order_type;
    // Must come before the two assignments, which overwrite what is saved here. The count is that
    // of the spare, 6, so slot 6 is not saved; a slot overwritten below therefore has to lie
    // within 0 to 5, or the restore would not bring it back.
    std::copy_n(order_type.begin(), order_type_spare.size(), order_type_spare.begin());
    // The source slot keeps its text, so afterwards both slots read the same.
    order_type[order_type_sell_put] = order_type[order_type_put];
    order_type[order_type_sell_call] = order_type[order_type_call];
    // Set last, once the spare is complete, because from here on restore_option_kind_labels will
    // copy from it.
    option_kind_labels_in = true;
}

// Undoes swap_in_option_kind_labels. Without a swap in force it does nothing, so it can be called
// on any way out of a screen, whether or not the labels were swapped.
void restore_option_kind_labels() {
    // Before the first swap the spare holds six empty strings; copying them would blank slots 0 to
    // 5. After a refill the flag is false as well, and the fresh labels stay untouched.
    if (!option_kind_labels_in) return;
    auto& order_type = texts().order_type;
    // Puts back all six saved slots, not just the two that the swap overwrote, so any other change
    // made to slots 0 to 5 in the meantime is undone too. Slot 6 lies beyond the spare and is left
    // alone. The spare keeps its copy, which the next swap overwrites.
    std::copy(order_type_spare.begin(), order_type_spare.end(), order_type.begin());
    // Lets the next swap save the labels anew instead of returning early.
    option_kind_labels_in = false;
}
