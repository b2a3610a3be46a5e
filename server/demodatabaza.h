#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace rivomar::server {

// What init-demo builds: the full demo database, or a small one for tests.
struct DemoPostavke {
    std::uint64_t sjeme = 1;
    bool mala = false;
};

// A demo user and the password generated for it.
struct DemoKorisnik {
    QString ime;
    QString lozinka;
};

// Creates the demo database file `putanja` (which must not exist): the schema, basins,
// watercourses and stations of both measurement kinds, year rows with their year records,
// rating curves, gaugings, profiles, pictures, technical records and users. The data is the
// same for the same seed; the users' passwords are random. Also writes the users and their
// passwords to `putanja` + ".users" (mode 0600). Throws std::runtime_error; on failure
// nothing is left behind.
QVector<DemoKorisnik> StvoriDemoBazu(const QString &putanja, const DemoPostavke &postavke);

// The "init-demo PATH [--seed N] [--small]" command (arguments after the command name):
// builds the database, prints the users and their passwords. Returns the exit status:
// 0 done, 1 failure, 2 bad arguments.
int PokreniInitDemo(const QStringList &args);

} // namespace rivomar::server
