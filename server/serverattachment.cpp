/*
 * Runs every QtSql call of the server's own attachment on a private thread. Each public method
 * wraps its work in run, which queues it to an object on that thread, blocks until it returns and
 * passes any std::exception back. Calls share a transaction kept open between them. afterCall
 * either ends it once it is older than kMaxTransactionMs or restarts a single-shot timer that ends
 * it after kSettleMs of quiet. endTransaction also discards the prepared record query, which
 * readRecord then prepares again.
 */
#include "server/serverattachment.h"

#include "server/vezabaze.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <stdexcept>

namespace rivomar::server {

namespace {

constexpr int kSettleMs = 200;
constexpr qint64 kMaxTransactionMs = 2000;

std::runtime_error failed(const QSqlQuery &query)
{
    return std::runtime_error(query.lastError().text().toStdString());
}

} // namespace

ServerAttachment::ServerAttachment(const QString &database)
    : connection_(QStringLiteral("server-attachment"))
    , context_(std::make_unique<QObject>())
{
    // The context object must live on thread_ before the thread starts, so that everything run
    // queues to it executes there.
    context_->moveToThread(&thread_);
    thread_.start();
    try {
        // Opening inside run makes the connection belong to thread_. The timer, parented to
        // context_, is started and fires there as well.
        run([this, database] {
            OtvoriBazu(database, KorisnikPosluzitelja, connection_);
            settleTimer_ = new QTimer(context_.get());
            settleTimer_->setSingleShot(true);
            QObject::connect(settleTimer_, &QTimer::timeout, context_.get(), [this] { endTransaction(); });
        });
    } catch (...) {
        thread_.quit();
        thread_.wait();
        throw;
    }
}

ServerAttachment::~ServerAttachment()
{
    run([this] {
        // Dropped first even when no transaction is open, since endTransaction clears it only when
        // one is.
        recordQuery_.reset();
        endTransaction();
        delete settleTimer_;
        settleTimer_ = nullptr;
        ZatvoriBazu(connection_);
    });
    thread_.quit();
    thread_.wait();
}

void ServerAttachment::run(const std::function<void()> &work)
{
    std::string error;
    // The caller blocks until work has finished on thread_; a caller already on thread_ would
    // deadlock here.
    QMetaObject::invokeMethod(
        context_.get(),
        [&] {
            try {
                work();
            } catch (const std::exception &e) {
                error = e.what();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!error.empty())
        throw std::runtime_error(error);
}

void ServerAttachment::beginTransaction()
{
    if (transactionOpen_)
        return;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        throw std::runtime_error(db.lastError().text().toStdString());
    transactionOpen_ = true;
    transactionAge_.start();
}

void ServerAttachment::endTransaction()
{
    if (!transactionOpen_)
        return;
    // Cleared before the commit, so a late settle timeout or a second call returns at once, even
    // when the commit failed and was rolled back.
    transactionOpen_ = false;
    // The driver ties a prepared statement to the transaction it was prepared in.
    recordQuery_.reset();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.commit())
        db.rollback();
}

void ServerAttachment::afterCall()
{
    // Age counts from the begin, not from the last call. Begun at 0 ms, a call at 1900 ms restarts
    // the 200 ms timer, while a call at 2100 ms commits at once.
    if (transactionOpen_ && transactionAge_.elapsed() > kMaxTransactionMs)
        endTransaction();
    if (transactionOpen_)
        settleTimer_->start(kSettleMs);
}

ServerAttachment::Credentials ServerAttachment::findUser(const QString &name)
{
    Credentials found;
    run([&] {
        // A fresh snapshot, so that a user added or a password changed a moment ago counts.
        endTransaction();
        beginTransaction();
        {
            QSqlQuery lookup(QSqlDatabase::database(connection_, false));
            lookup.setForwardOnly(true);
            if (!lookup.exec(QStringLiteral("select k.SIFRA, k.IME, l.HASH from KORISNICI k "
                                            "left join KORISNICI_LOZINKE l on l.SIFRA = k.SIFRA order by k.SIFRA")))
                throw failed(lookup);
            // Matching is done here over every user row, so " ana " finds IME "ANA". Rows whose
            // left join found no password have a null hash and are passed over.
            const QString wanted = name.trimmed().toUpper();
            while (lookup.next()) {
                if (lookup.value(1).toString().trimmed().toUpper() == wanted && !lookup.value(2).isNull()) {
                    found.key = lookup.value(0).toLongLong();
                    found.hash = lookup.value(2).toString().toLatin1();
                    break;
                }
            }
        }
        afterCall();
    });
    return found;
}

QString ServerAttachment::changeTimeText(const QString &column)
{
    return QStringLiteral("cast(%1 as varchar(24))").arg(column);
}

std::optional<ServerAttachment::StoredRecord> ServerAttachment::readRecord(qint64 key)
{
    std::optional<StoredRecord> record;
    run([&] {
        beginTransaction();
        // Prepared on the first read of each transaction. A failed prepare is discarded so that
        // the next call tries again.
        if (!recordQuery_) {
            recordQuery_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection_, false));
            recordQuery_->setForwardOnly(true);
            if (!recordQuery_->prepare(QStringLiteral("select z.ZAPIS, %1 from ZAPISI_GODINA z "
                                                      "join PODACI p on p.KOD = z.KOD where z.KOD = :kod")
                                           .arg(changeTimeText(QStringLiteral("p.TERMIN_PROMJENE_ZAPISA"))))) {
                const std::runtime_error error = failed(*recordQuery_);
                recordQuery_.reset();
                throw error;
            }
        }
        recordQuery_->bindValue(QStringLiteral(":kod"), key);
        if (!recordQuery_->exec())
            throw failed(*recordQuery_);
        // No row and a row with a null ZAPIS both leave the result empty.
        if (recordQuery_->next() && !recordQuery_->value(0).isNull())
            record = StoredRecord{recordQuery_->value(0).toByteArray(), recordQuery_->value(1).toString()};
        // Closes the result set before the next exec of the same statement.
        recordQuery_->finish();
        afterCall();
    });
    return record;
}

qint64 ServerAttachment::setLoginTime(qint64 userKey, const QDateTime &moment)
{
    qint64 changed = 0;
    run([&] {
        beginTransaction();
        {
            QSqlQuery statement(QSqlDatabase::database(connection_, false));
            if (!statement.prepare(QStringLiteral("update KORISNICI set ZADNJA_PRIJAVA = :vrijeme where SIFRA = :sifra")))
                throw failed(statement);
            statement.bindValue(QStringLiteral(":vrijeme"), moment);
            statement.bindValue(QStringLiteral(":sifra"), userKey);
            if (!statement.exec())
                throw failed(statement);
            // 0 when no KORISNICI row has this key.
            changed = statement.numRowsAffected();
        }
        // The one write is made durable before the reply says it is done.
        endTransaction();
    });
    return changed;
}

} // namespace rivomar::server
