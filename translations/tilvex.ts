<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>EntryDialogs</name>
    <message>
        <source>Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp; Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this transaction?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick the date and time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntryOrder</name>
    <message>
        <source>Newest entered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date, newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date, oldest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount, largest first</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pickers</name>
    <message>
        <source>Previous Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select date range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::AboutUsPage</name>
    <message>
        <source>About Tilvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilvex is your ultimate companion for managing daily finances. With features like expense and income tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money flow organized and hassle-free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Our Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to make it easy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developed By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. We strive to deliver seamless and efficient solutions for everyday needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© 2025 Quorvane. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::AppCommands</name>
    <message>
        <source>&amp;Download Data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore from Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Cash &amp;In…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Cash &amp;Out…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Entry…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Entry…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Create Profile…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;Profile…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom Range…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dark Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Tilvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dup&amp;licate Entry…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hi&amp;gh Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Amounts as &amp;Money</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Statement…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::AppMenu</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the entry under the cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu of the entry under the cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close a dialog or go back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookApp</name>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a File to Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHome</name>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Period: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search notes and amounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>the three totals</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…</source>
        <comment>a total still being counted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entries match &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entries yet. Add one with %1 or the buttons below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entries in this period.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::CashBookHomeState</name>
    <message>
        <source>The ledger is in use by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error backing up the ledger: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error initializing database: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error creating tables: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not update the entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete the entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the profile.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::CashFlowMonths</name>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow by Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash In and Cash Out by month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3, Net %4, Balance %5</source>
        <comment>a month&apos;s name, then its figures as amount texts</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the year, then every month&apos;s figures</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::EntryCardDelegate</name>
    <message>
        <source>Edit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListModel</name>
    <message>
        <source>Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance %1</source>
        <comment>the balance after the entry, as the amounts are shown</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::EntryListView</name>
    <message>
        <source>Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter or F2 edits the current entry; Delete asks to delete it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::EntryRules</name>
    <message>
        <source>Enter a valid amount!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes can hold up to %1 characters; these have %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a valid date!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ExportRun</name>
    <message>
        <source>Error exporting data: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage permission is required to export data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No profiles or data to export!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Directory to Save the File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No directory selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data exported successfully to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (1 cell cut to 32,767 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 cells cut to 32,767 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::FloatingButton</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a button&apos;s name and its keys</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ImportDialog</name>
    <message>
        <source>YYYY-MM-DD (ISO 8601)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day first (DD.MM.YYYY, DD/MM/YYYY)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month first (MM/DD/YYYY)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year first (YYYY/MM/DD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day, month name, year (5 Apr 2025)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilvex timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More notes column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash In column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (new)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New profile…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already in the ledger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (into &quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ImportPreview</name>
    <message>
        <source>This file holds no table to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a name for the new profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening the file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the whole file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 new entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 new entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already in the ledger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; the dates could be read either way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; will be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ImportRun</name>
    <message>
        <source>Imported 1 entry into %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 entries into %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import cancelled. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Entries</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::LedgerHistory</name>
    <message>
        <source>Could not undo &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not redo &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the ledger was changed meanwhile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the ledger could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::PageStack</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::PrivacyPage</name>
    <message>
        <source>Welcome to Tilvex!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy Policy explains how we handle your information and safeguard your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data We Collect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input is stored securely on your device using SQLite, a local database. This ensures that your data is never uploaded to our servers or shared with anyone else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For example, you can create separate profiles for &quot;Business&quot; and &quot;Personal&quot; transactions. This data is stored locally and remains private to you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How We Use Your Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Since your data is stored locally on your device, we do not have access to it. The app uses this data only for displaying your transaction history and summaries. No data is shared with developers or third parties.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Data Is Yours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or sell your data. You have complete control over your information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring that your data stays on your device and remains inaccessible to others.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you for trusting Tilvex!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ReportPage</name>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Flow Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash flow of the selected day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top 3 Largest Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top 3 Largest Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash In
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Top 3 Cash In</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Top 3 Cash Out</source>
        <comment>%1 is the month&apos;s name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Cash In %2, Cash Out %3</source>
        <comment>the day, then the two totals of that day</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entries on this day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>the locale (language_COUNTRY) whose month names the headings show</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::SettingPage</name>
    <message>
        <source>Dark Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Specific Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile to Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this profile?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring the backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Amounts as Money</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::SettingState</name>
    <message>
        <source>Error deleting profile: the ledger could not be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile deleted successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the ledger as it was on %1? The current ledger is kept as a backup first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This backup cannot be restored: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error restoring backup: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledger restored from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A backup is being restored; try again once it is done.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::StatementDialog</name>
    <message>
        <source>Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Statement as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer did not take it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statement could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement sent to the printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::StatementLayout</name>
    <message>
        <source>Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening Balance: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n entries whose date cannot be read are not included.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in this period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Balance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::StatementRun</name>
    <message>
        <source>the ledger could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no thread could be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::StatementState</name>
    <message>
        <source>There is no profile to write a statement of.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the entries&apos; days…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“From” is after “To”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::TotalsTable</name>
    <message>
        <source>Total Cash In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cash Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a total&apos;s heading, then its figure</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::WorkbookDraft</name>
    <message>
        <source>no temporary folder could be created: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the spreadsheet writer could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the spreadsheet writer could not add the first sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a profile has no integer id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the profile with id %1 has no name text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sheet %1 could not be added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sheet %1 cannot hold more than %2 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (sheet %2, cell %3%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the workbook could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the spreadsheet writer produced no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the finished workbook: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the spreadsheet writer has not started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entries of the profile %1 could not be read to the end</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import</name>
    <message>
        <source>the amount &quot;%1&quot; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; has more than %2 significant digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>both the Cash In and the Cash Out column hold an amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no column of dates is chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the date is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the notes are longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workbook is damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::ColumnMapping</name>
    <message>
        <source>No column of dates or of amounts was found: looked for dates under Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No column of dates was found: looked for a column named Date, Datum, Buchungstag, Valuta or Fecha.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No column of amounts was found: looked for a column named Amount, Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, Withdrawal and Deposit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvParser</name>
    <message>
        <source>Line %1: the file cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: a record runs on for more than %2 MiB; is a quote not closed?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::CsvSource</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds binary data, not a CSV file or an xlsx workbook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds no rows to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file has no table %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read any more: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: the file cannot be read any more: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::DateReading</name>
    <message>
        <source>DD.MM.YYYY or DD/MM/YYYY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Apr 2025</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat, 5 Apr 2025 09:07 PM</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::ImportSource</name>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file that can be imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is too large to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::SheetReader</name>
    <message>
        <source>row %1 has too many columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxArchive</name>
    <message>
        <source>the part %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than 1 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the part %1 unpacks to more than %2 times its size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the part %1 is not valid XML (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the part %1 ends early</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxParts</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import::XlsxSource</name>
    <message>
        <source>This file is not a valid xlsx workbook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workbook holds no entries to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workbook holds no rows to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workbook has no table %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::import_pipeline</name>
    <message>
        <source>The ledger could not be read or written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ledger could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::ledger_file</name>
    <message>
        <source>it has no table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its table %1 has other columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tilvex::spreadsheet_export</name>
    <message>
        <source>Unnamed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
