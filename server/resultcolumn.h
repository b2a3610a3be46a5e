#pragma once

#include "data/vrijednosti.h"

#include <QCborValue>
#include <QSqlField>
#include <QVariant>

namespace rivomar::server {

// A result column as Firebird describes it through Qt's QIBASE driver, and the
// conversion of its values to the wire encodings. Sessions attach with UTF-8 as the
// connection character set, so a text column's byte length is four bytes a character.
class ResultColumn {
public:
    explicit ResultColumn(const QSqlField &field);

    const protocol::ColumnDescriptor &descriptor() const { return descriptor_; }
    QCborValue encode(const QVariant &value) const;

private:
    protocol::ColumnDescriptor descriptor_;
    // CHAR(n) arrives padded to four bytes a character; its value is the first n.
    bool fixedChar_ = false;
};

} // namespace rivomar::server
