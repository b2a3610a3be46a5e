#pragma once

#include <QSqlDatabase>
#include <QString>

namespace rivomar::server {

// Database user names. RIVO_KLIJENT runs the viewer's SQL and may only read what the
// viewer reads; RIVO_SERVER is the server's own attachment (logins, year records, the
// login-time update); SYSDBA owns the schema and is used by administration commands.
inline const QString KorisnikKlijenta = QStringLiteral("RIVO_KLIJENT");
inline const QString KorisnikPosluzitelja = QStringLiteral("RIVO_SERVER");
inline const QString KorisnikVlasnika = QStringLiteral("SYSDBA");

// Opens a named connection on the calling thread. `baza` is a database file for
// Firebird's embedded engine, or "host:/path" (also "host/port:/path") for a Firebird
// server; the password for a server comes from RIVOMAR_DB_PASSWORD_<USER> or
// RIVOMAR_DB_PASSWORD. Text travels as UTF-8 and is stored as WIN1250. Throws
// std::runtime_error with the reason when the connection cannot be opened.
QSqlDatabase OtvoriBazu(const QString &baza, const QString &korisnik, const QString &imeVeze);

// Closes and forgets a connection opened by OtvoriBazu.
void ZatvoriBazu(const QString &imeVeze);

// Closes the connections still open and stops the Firebird client's and embedded engine's
// threads, waiting for them, so that a sweep or cache flush never meets the end of the
// process; the server and the test programs call it last thing in main.
void ZaustaviFirebird();

// Creates a new database file with the whole schema (tables, views, procedures, grants).
// Refuses an existing file; a failure removes the half-made file. The file is left with
// synchronous writes off, for fast loading: call PostaviSigurnoPisanje(putanja, true)
// when the data is in. Throws std::runtime_error.
void StvoriBazu(const QString &putanja);

// Turns Firebird's synchronous writes ("forced writes") of a local database file on or
// off. No other attachment may be open. Throws std::runtime_error.
void PostaviSigurnoPisanje(const QString &putanja, bool ukljuceno);

// True when `baza` names a database on a Firebird server rather than a local file.
bool JeUdaljenaBaza(const QString &baza);

// Prepares the embedded engine once per process: a private lock directory and, when the
// system's Firebird files are found, a private configuration root that runs the engine in
// SuperClassic mode so that several processes (the server, tests, benchmarks) can open
// the same database file at once. Values already set in FIREBIRD or FIREBIRD_LOCK win.
void PripremiFirebird();

} // namespace rivomar::server
