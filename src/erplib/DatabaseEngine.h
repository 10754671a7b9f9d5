#pragma once

// Which database engine answers, and which dialect the program's T-SQL is turned into.
enum class Engine { None, SQLite, SqlServer, Oracle };
