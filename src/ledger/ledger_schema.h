#pragma once

#include <array>

// The shape of a ledger file: the two tables the program keeps its rows in.
namespace tilvex::ledger_schema {

// The statements that make the two tables where they are missing, profiles first.
// A new ledger is made by them, and so is the fresh file a restore writes into;
// a copy restores only when its tables have the columns they make (ledger_file.h).
inline constexpr std::array<const char*, 2> CreateTables = {
    "CREATE TABLE IF NOT EXISTS profiles ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS transactions ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "type TEXT NOT NULL, "
    "amount REAL NOT NULL, "
    "notes TEXT, "
    "date TEXT NOT NULL, "
    "profileId INTEGER NOT NULL, "
    "FOREIGN KEY (profileId) REFERENCES profiles (id) ON DELETE CASCADE)",
};

// The tables in the order of CreateTables, and the columns a restore takes from
// each, in the order the tables declare them.
inline constexpr std::array<const char*, 2> Tables = {"profiles", "transactions"};
inline constexpr std::array<const char*, 2> ColumnLists = {"id, name", "id, type, amount, notes, date, profileId"};

} // namespace tilvex::ledger_schema
