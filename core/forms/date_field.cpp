#include "date_field.h"

#include "core/data/dberror.h"

#include <QLineEdit>

QLineEdit *CampoData(QWidget *pai, const char *nome, const QString &inicial)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    const QDate d = QDate::fromString(inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(110);
    return e;
}

QDate DataDoCampo(const QLineEdit *campo)
{
    const QDate d = QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(campo->text()));
    return d;
}
