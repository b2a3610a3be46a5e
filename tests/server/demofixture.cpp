/*
 * Builds small demo databases, each in its own temporary folder held in a static list until the
 * program exits. MalaDemoBaza builds the seed-7 database once and returns that same path on every
 * later call.
 */
#include "demofixture.h"

#include "server/demodatabaza.h"

#include <QTemporaryDir>

#include <list>
#include <memory>

namespace {

std::list<std::unique_ptr<QTemporaryDir>> &folders()
{
    static std::list<std::unique_ptr<QTemporaryDir>> f;
    return f;
}

} // namespace

QString NovaMalaDemoBaza(unsigned sjeme)
{
    auto &dir = folders().emplace_back(std::make_unique<QTemporaryDir>());
    const QString path = dir->filePath(QStringLiteral("demo.fdb"));
    rivomar::server::StvoriDemoBazu(path, {.sjeme = sjeme, .mala = true});
    return path;
}

const QString &MalaDemoBaza()
{
    static const QString path = NovaMalaDemoBaza(7);
    return path;
}
