// A fresh database with the exchange's sales force (android_seed.h) behind
// the main data module, a work folder of the test's own under drive C, and
// the reads of the SQLite files the phone receives.
#pragma once

#include "tests/sales/android/android_lines.h"
#include "tests/sales/android/android_seed.h"
#include "tests/support/register_db.h"
#include "tests/support/test_settings.h"

#include "sales/android/android_files.h"

#include "core/config/deployment.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

template <class Base>
class ComVendasAndroid : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        // an installation of the test's own, with its key for the sealed passwords
        instalacao_ = std::make_unique<InstalacaoDoTeste>(PastaInstalacaoDoTeste());
        Deployment::ensure(instalacao_->pasta());
        Deployment::load(instalacao_->pasta());
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        vendas_android::semear(this->dm.CONEXAO);
    }
    void TearDown() override
    {
        instalacao_.reset();
        Base::TearDown();
    }
    static QString pasta() { return android::PastaTrabalho(); }
    // the rows of a select on an SQLite file, each row its values joined by "|"
    static QStringList linhasSqlite(const QString &arquivo, const QString &sql)
    {
        static QAtomicInt n;
        const QString nome = QStringLiteral("TESTE_SQLITE_%1").arg(n.fetchAndAddRelaxed(1));
        QStringList r;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(arquivo);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql))
                    while (q.next()) {
                        QStringList v;
                        for (int i = 0; i < q.record().count(); ++i)
                            v << q.value(i).toString();
                        r << v.join(QLatin1Char('|'));
                    }
                else
                    r << QStringLiteral("ERRO: ") + sql;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return r;
    }
    int n(const QString &sql) { return this->scalar(sql).toInt(); }
    QString t(const QString &sql) { return this->scalar(sql).toString().trimmed(); }

    QTemporaryDir raiz_;
    std::unique_ptr<InstalacaoDoTeste> instalacao_;
};

using AndroidDbTest = ComVendasAndroid<RegisterDbTest>;
