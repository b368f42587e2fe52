<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>EntryDialogs</name>
    <message>
        <source>Cash In</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Date &amp; Time:</source>
        <translation>Datum &amp; Uhrzeit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation>Buchung bearbeiten</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Pick…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Pick the date and time</source>
        <translation>Datum und Uhrzeit wählen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation>Buchung löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this transaction?</source>
        <translation>Möchten Sie diese Buchung wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profil anlegen</translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
</context>
<context>
    <name>EntryOrder</name>
    <message>
        <source>Newest entered</source>
        <translation>Zuletzt erfasst</translation>
    </message>
    <message>
        <source>Date, newest first</source>
        <translation>Datum, neueste zuerst</translation>
    </message>
    <message>
        <source>Date, oldest first</source>
        <translation>Datum, älteste zuerst</translation>
    </message>
    <message>
        <source>Amount, largest first</source>
        <translation>Betrag, größte zuerst</translation>
    </message>
</context>
<context>
    <name>Pickers</name>
    <message>
        <source>Previous Month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Select time</source>
        <translation>Uhrzeit wählen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Select date range</source>
        <translation>Zeitraum wählen</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
</context>
<context>
    <name>tilvex::AboutUsPage</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>About Tilvex</source>
        <translation>Über Tilvex</translation>
    </message>
    <message>
        <source>Tilvex is your ultimate companion for managing daily finances. With features like expense and income tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money flow organized and hassle-free.</source>
        <translation>Tilvex ist Ihr Begleiter für die täglichen Finanzen. Mit der Erfassung von Einnahmen und Ausgaben, Profilen und einem ausführlichen Buchungsverlauf hilft Tilvex Ihnen, Ihren Geldfluss geordnet und mühelos im Blick zu behalten.</translation>
    </message>
    <message>
        <source>Our Mission</source>
        <translation>Unser Ziel</translation>
    </message>
    <message>
        <source>At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to make it easy.</source>
        <translation>Mit Tilvex möchten wir ein einfach zu bedienendes Werkzeug bieten, mit dem jeder seine Finanzen selbst in die Hand nehmen kann. Ob Sie private Ausgaben festhalten oder die Finanzen eines Geschäfts führen: Tilvex macht es Ihnen leicht.</translation>
    </message>
    <message>
        <source>Developed By</source>
        <translation>Entwickelt von</translation>
    </message>
    <message>
        <source>Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. We strive to deliver seamless and efficient solutions for everyday needs.</source>
        <translation>Quorvane ist ein Team begeisterter Entwickler, das hochwertige, nutzerfreundliche Anwendungen baut. Wir wollen reibungslose und effiziente Lösungen für den Alltag liefern.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>© 2025 Quorvane. All rights reserved.</source>
        <translation>© 2025 Quorvane. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>tilvex::AppCommands</name>
    <message>
        <source>&amp;Download Data…</source>
        <translation>Daten &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Restore from Backup…</source>
        <translation>Aus Sicherung &amp;wiederherstellen…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>New Cash &amp;In…</source>
        <translation>Neue &amp;Einnahme…</translation>
    </message>
    <message>
        <source>New Cash &amp;Out…</source>
        <translation>Neue &amp;Ausgabe…</translation>
    </message>
    <message>
        <source>&amp;Edit Entry…</source>
        <translation>Buchung &amp;bearbeiten…</translation>
    </message>
    <message>
        <source>&amp;Delete Entry…</source>
        <translation>Buchung &amp;löschen…</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>&amp;Create Profile…</source>
        <translation>&amp;Profil anlegen…</translation>
    </message>
    <message>
        <source>Delete &amp;Profile…</source>
        <translation>Pro&amp;fil löschen…</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Berichte</translation>
    </message>
    <message>
        <source>&amp;Custom Range…</source>
        <translation>Ei&amp;gener Zeitraum…</translation>
    </message>
    <message>
        <source>&amp;Dark Theme</source>
        <translation>&amp;Dunkles Design</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;Privacy Policy</source>
        <translation>&amp;Datenschutz</translation>
    </message>
    <message>
        <source>&amp;About Tilvex</source>
        <translation>&amp;Über Tilvex</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Dup&amp;licate Entry…</source>
        <translation>Buchung &amp;duplizieren…</translation>
    </message>
    <message>
        <source>Hi&amp;gh Contrast</source>
        <translation>&amp;Hoher Kontrast</translation>
    </message>
    <message>
        <source>Show Amounts as &amp;Money</source>
        <translation>Beträge im &amp;Währungsformat</translation>
    </message>
    <message>
        <source>&amp;Print Statement…</source>
        <translation>Auszug &amp;drucken…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren…</translation>
    </message>
</context>
<context>
    <name>tilvex::AppMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation>Menüleiste öffnen</translation>
    </message>
    <message>
        <source>Edit the entry under the cursor</source>
        <translation>Buchung unter dem Cursor bearbeiten</translation>
    </message>
    <message>
        <source>Menu of the entry under the cursor</source>
        <translation>Menü der Buchung unter dem Cursor</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>Nächstes oder vorheriges Element</translation>
    </message>
    <message>
        <source>Close a dialog or go back</source>
        <translation>Dialog schließen oder zurück</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>tilvex::BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookApp</name>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Über uns</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Choose a File to Import</source>
        <translation>Datei zum Importieren wählen</translation>
    </message>
    <message>
        <source>Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)</source>
        <translation>Tabellen und CSV-Dateien (*.csv *.tsv *.txt *.xlsx)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHome</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profil anlegen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search (%1)</source>
        <translation>Suchen (%1)</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Search notes and amounts</source>
        <translation>Notizen und Beträge durchsuchen</translation>
    </message>
    <message>
        <source>Date Period: </source>
        <translation>Zeitraum: </translation>
    </message>
    <message>
        <source>Add Cash In</source>
        <translation>Einnahme buchen</translation>
    </message>
    <message>
        <source>Add Cash Out</source>
        <translation>Ausgabe buchen</translation>
    </message>
    <message>
        <source>…</source>
        <comment>a total still being counted</comment>
        <translation>…</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>the three totals</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Entry deleted.</source>
        <translation>Buchung gelöscht.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>No entries match &quot;%1&quot;</source>
        <translation>Keine Buchungen zu „%1“</translation>
    </message>
    <message>
        <source>No entries yet. Add one with %1 or the buttons below.</source>
        <translation>Noch keine Buchungen. Legen Sie eine mit %1 oder den Schaltflächen unten an.</translation>
    </message>
    <message>
        <source>No entries in this period.</source>
        <translation>Keine Buchungen in diesem Zeitraum.</translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHomeState</name>
    <message>
        <source>Error backing up the ledger: %1</source>
        <translation>Fehler beim Sichern des Kassenbuchs: %1</translation>
    </message>
    <message>
        <source>The ledger is in use by another program.</source>
        <translation>Das Kassenbuch wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>Error initializing database: %1</source>
        <translation>Fehler beim Einrichten der Datenbank: %1</translation>
    </message>
    <message>
        <source>Error creating tables: %1</source>
        <translation>Fehler beim Anlegen der Tabellen: %1</translation>
    </message>
    <message>
        <source>Could not save the entry.</source>
        <translation>Die Buchung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Buchung hinzufügen</translation>
    </message>
    <message>
        <source>Could not update the entry.</source>
        <translation>Die Buchung konnte nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Buchung bearbeiten</translation>
    </message>
    <message>
        <source>Could not delete the entry.</source>
        <translation>Die Buchung konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Buchung löschen</translation>
    </message>
    <message>
        <source>Could not create the profile.</source>
        <translation>Das Profil konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profil anlegen</translation>
    </message>
</context>
<context>
    <name>tilvex::CashFlowMonths</name>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Netto</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Cash Flow by Month</source>
        <translation>Geldfluss je Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Cash In and Cash Out by month</source>
        <translation>Einnahmen und Ausgaben je Monat</translation>
    </message>
    <message>
        <source>Monthly Totals</source>
        <translation>Monatssummen</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3, Net %4, Balance %5</source>
        <comment>a month&apos;s name, then its figures as amount texts</comment>
        <translation>%1: Einnahmen %2, Ausgaben %3, Netto %4, Saldo %5</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the year, then every month&apos;s figures</comment>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryCardDelegate</name>
    <message>
        <source>Edit (%1)</source>
        <translation>Bearbeiten (%1)</translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation>Löschen (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListModel</name>
    <message>
        <source>Cash In</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Balance %1</source>
        <comment>the balance after the entry, as the amounts are shown</comment>
        <translation>Saldo %1</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListView</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Enter or F2 edits the current entry; Delete asks to delete it.</source>
        <translation>Eingabe oder F2 bearbeitet die aktuelle Buchung; Entf fragt, ob sie gelöscht werden soll.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
</context>
<context>
    <name>tilvex::EntryRules</name>
    <message>
        <source>Enter a valid amount!</source>
        <translation>Bitte einen gültigen Betrag eingeben!</translation>
    </message>
    <message>
        <source>Notes can hold up to %1 characters; these have %2.</source>
        <translation>Notizen dürfen bis zu %1 Zeichen haben; diese hat %2.</translation>
    </message>
    <message>
        <source>Enter a valid date!</source>
        <translation>Bitte ein gültiges Datum eingeben!</translation>
    </message>
</context>
<context>
    <name>tilvex::ExportRun</name>
    <message>
        <source>Error exporting data: %1</source>
        <translation>Fehler beim Exportieren der Daten: %1</translation>
    </message>
    <message>
        <source>Storage permission is required to export data.</source>
        <translation>Zum Exportieren wird eine Speicherberechtigung benötigt.</translation>
    </message>
    <message>
        <source>No profiles or data to export!</source>
        <translation>Keine Profile oder Daten zum Exportieren!</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>es konnte kein Thread gestartet werden</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Export abgebrochen.</translation>
    </message>
    <message>
        <source>Select Directory to Save the File</source>
        <translation>Ordner zum Speichern der Datei wählen</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>No directory selected.</source>
        <translation>Kein Ordner gewählt.</translation>
    </message>
    <message>
        <source>Data exported successfully to %1</source>
        <translation>Daten erfolgreich exportiert nach %1</translation>
    </message>
    <message>
        <source> (1 cell cut to 32,767 characters)</source>
        <translation> (1 Zelle auf 32.767 Zeichen gekürzt)</translation>
    </message>
    <message>
        <source> (%1 cells cut to 32,767 characters)</source>
        <translation> (%1 Zellen auf 32.767 Zeichen gekürzt)</translation>
    </message>
</context>
<context>
    <name>tilvex::FloatingButton</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a button&apos;s name and its keys</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportDialog</name>
    <message>
        <source>YYYY-MM-DD (ISO 8601)</source>
        <translation>JJJJ-MM-TT (ISO 8601)</translation>
    </message>
    <message>
        <source>Day first (DD.MM.YYYY, DD/MM/YYYY)</source>
        <translation>Tag zuerst (TT.MM.JJJJ, TT/MM/JJJJ)</translation>
    </message>
    <message>
        <source>Month first (MM/DD/YYYY)</source>
        <translation>Monat zuerst (MM/TT/JJJJ)</translation>
    </message>
    <message>
        <source>Year first (YYYY/MM/DD)</source>
        <translation>Jahr zuerst (JJJJ/MM/TT)</translation>
    </message>
    <message>
        <source>Day, month name, year (5 Apr 2025)</source>
        <translation>Tag, Monatsname, Jahr (5. Apr. 2025)</translation>
    </message>
    <message>
        <source>Tilvex timestamp</source>
        <translation>Tilvex-Zeitstempel</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Buchungen importieren</translation>
    </message>
    <message>
        <source>Date column</source>
        <translation>Datumsspalte</translation>
    </message>
    <message>
        <source>Notes column</source>
        <translation>Notizspalte</translation>
    </message>
    <message>
        <source>More notes column</source>
        <translation>Weitere Notizspalte</translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation>Betragsspalte</translation>
    </message>
    <message>
        <source>Cash In column</source>
        <translation>Einnahmenspalte</translation>
    </message>
    <message>
        <source>Cash Out column</source>
        <translation>Ausgabenspalte</translation>
    </message>
    <message>
        <source>Type column</source>
        <translation>Spalte Art</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Rows to import</source>
        <translation>Zu importierende Zeilen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Import läuft</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>New Profile</source>
        <translation>Neues Profil</translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (neu)</translation>
    </message>
    <message>
        <source>New profile…</source>
        <translation>Neues Profil…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>Already in the ledger</source>
        <translation>Schon im Kassenbuch</translation>
    </message>
    <message>
        <source> (into &quot;%1&quot;)</source>
        <translation> (in „%1“)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportPreview</name>
    <message>
        <source>This file holds no table to import.</source>
        <translation>Diese Datei enthält keine Tabelle zum Importieren.</translation>
    </message>
    <message>
        <source>Enter a name for the new profile.</source>
        <translation>Geben Sie einen Namen für das neue Profil ein.</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already.</source>
        <translation>Ein Profil „%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>Opening the file…</source>
        <translation>Datei wird geöffnet…</translation>
    </message>
    <message>
        <source>Reading the whole file…</source>
        <translation>Ganze Datei wird gelesen…</translation>
    </message>
    <message>
        <source>1 new entry</source>
        <translation>1 neue Buchung</translation>
    </message>
    <message>
        <source>%1 new entries</source>
        <translation>%1 neue Buchungen</translation>
    </message>
    <message>
        <source>%1 already in the ledger</source>
        <translation>%1 schon im Kassenbuch</translation>
    </message>
    <message>
        <source>1 line cannot be read</source>
        <translation>1 Zeile nicht lesbar</translation>
    </message>
    <message>
        <source>%1 lines cannot be read</source>
        <translation>%1 Zeilen nicht lesbar</translation>
    </message>
    <message>
        <source>; the dates could be read either way</source>
        <translation>; die Datumsangaben sind mehrdeutig</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; will be created.</source>
        <translation>Das Profil „%1“ wird angelegt.</translation>
    </message>
</context>
<context>
    <name>tilvex::ImportRun</name>
    <message>
        <source>Imported 1 entry into %1.</source>
        <translation>1 Buchung in %1 importiert.</translation>
    </message>
    <message>
        <source>Imported %1 entries into %2.</source>
        <translation>%1 Buchungen in %2 importiert.</translation>
    </message>
    <message>
        <source>Import cancelled. Nothing was written.</source>
        <translation>Import abgebrochen. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation>Es wurde nichts importiert: %1</translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation>Buchungen importieren</translation>
    </message>
</context>
<context>
    <name>tilvex::LedgerHistory</name>
    <message>
        <source>Could not undo &quot;%1&quot;</source>
        <translation>„%1“ konnte nicht rückgängig gemacht werden</translation>
    </message>
    <message>
        <source>Could not redo &quot;%1&quot;</source>
        <translation>„%1“ konnte nicht wiederholt werden</translation>
    </message>
    <message>
        <source>%1: the ledger was changed meanwhile.</source>
        <translation>%1: Das Kassenbuch wurde inzwischen geändert.</translation>
    </message>
    <message>
        <source>%1: the ledger could not be written.</source>
        <translation>%1: Das Kassenbuch konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>tilvex::PageStack</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back (%1)</source>
        <translation>Zurück (%1)</translation>
    </message>
</context>
<context>
    <name>tilvex::PrivacyPage</name>
    <message>
        <source>Welcome to Tilvex!</source>
        <translation>Willkommen bei Tilvex!</translation>
    </message>
    <message>
        <source>At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy Policy explains how we handle your information and safeguard your data.</source>
        <translation>Bei Tilvex ist uns Ihre Privatsphäre wichtig, und wir sorgen dafür, dass Ihre Daten geschützt sind. Diese Datenschutzerklärung erläutert, wie wir mit Ihren Angaben umgehen und Ihre Daten schützen.</translation>
    </message>
    <message>
        <source>Data We Collect</source>
        <translation>Welche Daten wir erfassen</translation>
    </message>
    <message>
        <source>- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input is stored securely on your device using SQLite, a local database. This ensures that your data is never uploaded to our servers or shared with anyone else.</source>
        <translation>- Mit Tilvex halten Sie Ihren Geldfluss fest, Einnahmen wie Ausgaben. Alles, was Sie eingeben, wird sicher auf Ihrem Gerät in SQLite gespeichert, einer lokalen Datenbank. So werden Ihre Daten nie auf unsere Server geladen oder an andere weitergegeben.</translation>
    </message>
    <message>
        <source>Profile Management</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For example, you can create separate profiles for &quot;Business&quot; and &quot;Personal&quot; transactions. This data is stored locally and remains private to you.</source>
        <translation>- In Tilvex können Sie mehrere Profile anlegen, um Einnahmen und Ausgaben übersichtlich zu ordnen, zum Beispiel getrennte Profile für „Geschäftlich“ und „Privat“. Diese Daten werden lokal gespeichert und bleiben privat.</translation>
    </message>
    <message>
        <source>How We Use Your Data</source>
        <translation>Wie wir Ihre Daten verwenden</translation>
    </message>
    <message>
        <source>- Since your data is stored locally on your device, we do not have access to it. The app uses this data only for displaying your transaction history and summaries. No data is shared with developers or third parties.</source>
        <translation>- Da Ihre Daten lokal auf Ihrem Gerät liegen, haben wir keinen Zugriff darauf. Die App verwendet sie nur, um Ihren Buchungsverlauf und Übersichten anzuzeigen. Keine Daten werden an Entwickler oder Dritte weitergegeben.</translation>
    </message>
    <message>
        <source>Your Data Is Yours</source>
        <translation>Ihre Daten gehören Ihnen</translation>
    </message>
    <message>
        <source>- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or sell your data. You have complete control over your information.</source>
        <translation>- Alles, was Sie in Tilvex eingeben, wird ausschließlich auf Ihrem Gerät gespeichert. Wir speichern, teilen oder verkaufen Ihre Daten nicht. Sie haben die volle Kontrolle über Ihre Angaben.</translation>
    </message>
    <message>
        <source>Data Security</source>
        <translation>Datensicherheit</translation>
    </message>
    <message>
        <source>- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring that your data stays on your device and remains inaccessible to others.</source>
        <translation>- Die App speichert sicher und lokal mit SQLite. Tilvex braucht keine Internetverbindung; so bleiben Ihre Daten auf Ihrem Gerät und für andere unzugänglich.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through the app.</source>
        <translation>Wenn Sie Fragen oder Bedenken zu unserer Datenschutzerklärung haben, schreiben Sie uns gern über die App.</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Thank you for trusting Tilvex!</source>
        <translation>Danke für Ihr Vertrauen in Tilvex!</translation>
    </message>
</context>
<context>
    <name>tilvex::ReportPage</name>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>Keine Daten vorhanden</translation>
    </message>
    <message>
        <source>Cash Flow Report</source>
        <translation>Kassenbericht</translation>
    </message>
    <message>
        <source>Select Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>Select Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Cash flow of the selected day</source>
        <translation>Geldfluss des gewählten Tages</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash In</source>
        <translation>Die 3 größten Einnahmen</translation>
    </message>
    <message>
        <source>Top 3 Largest Cash Out</source>
        <translation>Die 3 größten Ausgaben</translation>
    </message>
    <message>
        <source>Cash In
%1</source>
        <translation>Einnahmen
%1</translation>
    </message>
    <message>
        <source>Cash Out
%1</source>
        <translation>Ausgaben
%1</translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3</source>
        <comment>the day, then the two totals of that day</comment>
        <translation>%1: Einnahmen %2, Ausgaben %3</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale (language_COUNTRY) whose month names the headings show</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash In</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: die 3 größten Einnahmen</translation>
    </message>
    <message>
        <source>%1 Top 3 Cash Out</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation>%1: die 3 größten Ausgaben</translation>
    </message>
    <message>
        <source>No entries on this day.</source>
        <translation>Keine Buchungen an diesem Tag.</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingPage</name>
    <message>
        <source>Restoring the backup</source>
        <translation>Sicherung wird wiederhergestellt</translation>
    </message>
    <message>
        <source>Dark Theme</source>
        <translation>Dunkles Design</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>Delete Specific Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Über uns</translation>
    </message>
    <message>
        <source>Exporting Data</source>
        <translation>Daten werden exportiert</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Fortschritt des Exports</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Profile to Delete</source>
        <translation>Zu löschendes Profil wählen</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation>Möchten Sie dieses Profil wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Noch keine Sicherungen.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Show Amounts as Money</source>
        <translation>Beträge im Währungsformat</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Daten importieren</translation>
    </message>
</context>
<context>
    <name>tilvex::SettingState</name>
    <message>
        <source>Error deleting profile: the ledger could not be changed.</source>
        <translation>Fehler beim Löschen des Profils: Das Kassenbuch konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Profile deleted successfully!</source>
        <translation>Profil gelöscht!</translation>
    </message>
    <message>
        <source>Restore the ledger as it was on %1? The current ledger is kept as a backup first.</source>
        <translation>Das Kassenbuch mit dem Stand vom %1 wiederherstellen? Das aktuelle Kassenbuch wird zuvor als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>A backup is being restored; try again once it is done.</source>
        <translation>Eine Sicherung wird gerade wiederhergestellt; versuchen Sie es danach erneut.</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Noch keine Sicherungen.</translation>
    </message>
    <message>
        <source>This backup cannot be restored: %1</source>
        <translation>Diese Sicherung kann nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>Error restoring backup: %1</source>
        <translation>Fehler beim Wiederherstellen der Sicherung: %1</translation>
    </message>
    <message>
        <source>Ledger restored from %1.</source>
        <translation>Kassenbuch vom %1 wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementDialog</name>
    <message>
        <source>Statement</source>
        <translation>Auszug</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Statement progress</source>
        <translation>Fortschritt des Auszugs</translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation>Vorschau…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Als PDF speichern…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save Statement as PDF</source>
        <translation>Auszug als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation>Auszug drucken</translation>
    </message>
    <message>
        <source>the printer did not take it</source>
        <translation>der Drucker hat ihn nicht angenommen</translation>
    </message>
    <message>
        <source>Statement cancelled.</source>
        <translation>Auszug abgebrochen.</translation>
    </message>
    <message>
        <source>The statement could not be written: %1</source>
        <translation>Der Auszug konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Statement saved to %1</source>
        <translation>Auszug gespeichert unter %1</translation>
    </message>
    <message>
        <source>Statement sent to the printer.</source>
        <translation>Auszug an den Drucker gesendet.</translation>
    </message>
    <message>
        <source>Statement Preview</source>
        <translation>Vorschau des Auszugs</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementLayout</name>
    <message>
        <source>Cash In</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Auszug für %1</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Auszug</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Vom %1 bis %2</translation>
    </message>
    <message>
        <source>Opening Balance: %1</source>
        <translation>Anfangssaldo: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries whose date cannot be read are not included.</source>
        <translation>
            <numerusform>%n Buchung mit unlesbarem Datum ist nicht enthalten.</numerusform>
            <numerusform>%n Buchungen mit unlesbarem Datum sind nicht enthalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in this period</source>
        <translation>Keine Buchungen in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Total Cash In</source>
        <translation>Summe Einnahmen</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Summe Ausgaben</translation>
    </message>
    <message>
        <source>Closing Balance</source>
        <translation>Endsaldo</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementRun</name>
    <message>
        <source>the ledger could not be opened: %1</source>
        <translation>das Kassenbuch konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation>es konnte kein Thread gestartet werden</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation>Auszug für %1</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
</context>
<context>
    <name>tilvex::StatementState</name>
    <message>
        <source>There is no profile to write a statement of.</source>
        <translation>Es gibt kein Profil für einen Auszug.</translation>
    </message>
    <message>
        <source>Reading the entries&apos; days…</source>
        <translation>Buchungstage werden gelesen…</translation>
    </message>
    <message>
        <source>“From” is after “To”.</source>
        <translation>„Von“ liegt nach „Bis“.</translation>
    </message>
</context>
<context>
    <name>tilvex::TotalsTable</name>
    <message>
        <source>Total Cash In</source>
        <translation>Summe Einnahmen</translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation>Summe Ausgaben</translation>
    </message>
    <message>
        <source>Net Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a total&apos;s heading, then its figure</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>tilvex::WorkbookDraft</name>
    <message>
        <source>no temporary folder could be created: %1</source>
        <translation>es konnte kein temporärer Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not start</source>
        <translation>das Tabellenmodul konnte nicht starten</translation>
    </message>
    <message>
        <source>the spreadsheet writer could not add the first sheet</source>
        <translation>das Tabellenmodul konnte das erste Blatt nicht anlegen</translation>
    </message>
    <message>
        <source>the spreadsheet writer has not started</source>
        <translation>das Tabellenmodul wurde nicht gestartet</translation>
    </message>
    <message>
        <source>a profile has no integer id</source>
        <translation>ein Profil hat keine ganzzahlige ID</translation>
    </message>
    <message>
        <source>the profile with id %1 has no name text</source>
        <translation>das Profil mit der ID %1 hat keinen Namen</translation>
    </message>
    <message>
        <source>the sheet %1 could not be added</source>
        <translation>das Blatt %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the entries of the profile %1 could not be read to the end</source>
        <translation>die Buchungen des Profils %1 konnten nicht vollständig gelesen werden</translation>
    </message>
    <message>
        <source>the sheet %1 cannot hold more than %2 rows</source>
        <translation>das Blatt %1 fasst höchstens %2 Zeilen</translation>
    </message>
    <message>
        <source>%1 (sheet %2, cell %3%4)</source>
        <translation>%1 (Blatt %2, Zelle %3%4)</translation>
    </message>
    <message>
        <source>the workbook could not be written: %1</source>
        <translation>die Arbeitsmappe konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the spreadsheet writer produced no data</source>
        <translation>das Tabellenmodul hat keine Daten erzeugt</translation>
    </message>
    <message>
        <source>cannot read the finished workbook: %1</source>
        <translation>die fertige Arbeitsmappe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import</name>
    <message>
        <source>the amount &quot;%1&quot; is not a number</source>
        <translation>der Betrag „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; has more than %2 significant digits</source>
        <translation>der Betrag „%1“ hat mehr als %2 signifikante Stellen</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is too large</source>
        <translation>der Betrag „%1“ ist zu groß</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is zero</source>
        <translation>der Betrag „%1“ ist null</translation>
    </message>
    <message>
        <source>both the Cash In and the Cash Out column hold an amount</source>
        <translation>Einnahmen- und Ausgabenspalte enthalten beide einen Betrag</translation>
    </message>
    <message>
        <source>there is no amount</source>
        <translation>es fehlt der Betrag</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2</source>
        <translation>der Datensatz hat %1 Felder, die Kopfzeile aber %2</translation>
    </message>
    <message>
        <source>no column of dates is chosen</source>
        <translation>es ist keine Datumsspalte gewählt</translation>
    </message>
    <message>
        <source>the date is empty</source>
        <translation>das Datum ist leer</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation>das Datum „%1“ ist nicht im Format %2</translation>
    </message>
    <message>
        <source>the notes are longer than %1 characters</source>
        <translation>die Notiz ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>This workbook is damaged: %1</source>
        <translation>Diese Arbeitsmappe ist beschädigt: %1</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ColumnMapping</name>
    <message>
        <source>No column of dates or of amounts was found: looked for dates under Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Keine Spalte mit Datum oder Betrag gefunden: gesucht wurde das Datum unter Date, Datum, Buchungstag, Valuta oder Fecha, der Betrag unter Amount, Betrag, Montant oder Importe oder unter Debit und Credit, Soll und Haben, Withdrawal und Deposit.</translation>
    </message>
    <message>
        <source>No column of dates was found: looked for a column named Date, Datum, Buchungstag, Valuta or Fecha.</source>
        <translation>Keine Datumsspalte gefunden: gesucht wurde eine Spalte namens Date, Datum, Buchungstag, Valuta oder Fecha.</translation>
    </message>
    <message>
        <source>No column of amounts was found: looked for a column named Amount, Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation>Keine Betragsspalte gefunden: gesucht wurde eine Spalte namens Amount, Betrag, Montant oder Importe oder die Spalten Debit und Credit, Soll und Haben, Withdrawal und Deposit.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvParser</name>
    <message>
        <source>Line %1: the file cannot be read: %2</source>
        <translation>Zeile %1: die Datei kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Line %1: a record runs on for more than %2 MiB; is a quote not closed?</source>
        <translation>Zeile %1: ein Datensatz ist länger als %2 MiB; fehlt ein schließendes Anführungszeichen?</translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvSource</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>This file holds binary data, not a CSV file or an xlsx workbook.</source>
        <translation>Diese Datei enthält Binärdaten und ist weder eine CSV-Datei noch eine xlsx-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>This file holds no rows to import.</source>
        <translation>Diese Datei enthält keine Zeilen zum Importieren.</translation>
    </message>
    <message>
        <source>This file has no table %1.</source>
        <translation>Diese Datei hat keine Tabelle %1.</translation>
    </message>
    <message>
        <source>The file cannot be read any more: %1</source>
        <translation>Die Datei kann nicht mehr gelesen werden: %1</translation>
    </message>
    <message>
        <source>Line %1: the file cannot be read any more: %2</source>
        <translation>Zeile %1: die Datei kann nicht mehr gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>tilvex::import::DateReading</name>
    <message>
        <source>DD.MM.YYYY or DD/MM/YYYY</source>
        <translation>TT.MM.JJJJ oder TT/MM/JJJJ</translation>
    </message>
    <message>
        <source>5 Apr 2025</source>
        <translation>5. Apr. 2025</translation>
    </message>
    <message>
        <source>Sat, 5 Apr 2025 09:07 PM</source>
        <translation>Sat, 5 Apr 2025 09:07 PM</translation>
    </message>
</context>
<context>
    <name>tilvex::import::ImportSource</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>„%1“ ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file that can be imported.</source>
        <translation>„%1“ ist keine Datei, die sich importieren lässt.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>This file is too large to import</source>
        <translation>Diese Datei ist zu groß für den Import</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Diese Datei ist keine gültige xlsx-Arbeitsmappe.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::SheetReader</name>
    <message>
        <source>row %1 has too many columns</source>
        <translation>Zeile %1 hat zu viele Spalten</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxArchive</name>
    <message>
        <source>the part %1 is missing</source>
        <translation>der Teil %1 fehlt</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than 1 GiB</source>
        <translation>der Teil %1 ist entpackt größer als 1 GiB</translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than %2 times its size</source>
        <translation>der Teil %1 ist entpackt mehr als %2-mal so groß</translation>
    </message>
    <message>
        <source>the part %1 is not valid XML (%2)</source>
        <translation>der Teil %1 ist kein gültiges XML (%2)</translation>
    </message>
    <message>
        <source>the part %1 ends early</source>
        <translation>der Teil %1 endet vorzeitig</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxParts</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Diese Datei ist keine gültige xlsx-Arbeitsmappe.</translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxSource</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation>Diese Datei ist keine gültige xlsx-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>This workbook holds no entries to import.</source>
        <translation>Diese Arbeitsmappe enthält keine Buchungen zum Importieren.</translation>
    </message>
    <message>
        <source>This workbook holds no rows to import.</source>
        <translation>Diese Arbeitsmappe enthält keine Zeilen zum Importieren.</translation>
    </message>
    <message>
        <source>This workbook has no table %1.</source>
        <translation>Diese Arbeitsmappe hat keine Tabelle %1.</translation>
    </message>
</context>
<context>
    <name>tilvex::import_pipeline</name>
    <message>
        <source>The ledger could not be read or written: %1</source>
        <translation>Das Kassenbuch konnte nicht gelesen oder geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The ledger could not be opened.</source>
        <translation>Das Kassenbuch konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>tilvex::ledger_file</name>
    <message>
        <source>it has no table %1</source>
        <translation>ihr fehlt die Tabelle %1</translation>
    </message>
    <message>
        <source>its table %1 has other columns</source>
        <translation>ihre Tabelle %1 hat andere Spalten</translation>
    </message>
</context>
<context>
    <name>tilvex::spreadsheet_export</name>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
</context>
</TS>
