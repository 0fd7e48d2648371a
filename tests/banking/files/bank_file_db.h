// The database test ground of the bank files: the registers of the seed on
// a fresh database behind the main data module, company 1 working, and the
// reads the tests compare.
#pragma once

#include "bank_file_seed.h"

#include "banking/banking_registration.h"
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "register_db.h"

#include <QTemporaryDir>

#include <vector>

class BankFileDb : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente_arquivos::titulos(dm.CONEXAO);
    }
    int contar(const QString &sql) { return scalar(sql).toInt(); }
    Decimal recebido(int fatura)
    {
        return dbvalue::toDecimal(
            scalar(QStringLiteral("SELECT COALESCE(VALOR_RECEBIDO, 0) FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)));
    }
    // the settlement of the instalment: amount received, interest, discount
    std::vector<Decimal> baixa(int fatura)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT VALOR_RECEBIDO, JUROS, DESCONTOS FROM RECEBER_BAIXA WHERE FATURA = :FATURA"));
        q.setParam(QStringLiteral("FATURA"), fatura);
        q.Open();
        if (q.IsEmpty())
            return {};
        return {dbvalue::toDecimal(q.value(QStringLiteral("VALOR_RECEBIDO"))), dbvalue::toDecimal(q.value(QStringLiteral("JUROS"))),
                dbvalue::toDecimal(q.value(QStringLiteral("DESCONTOS")))};
    }
    // the money the settlements of the instalment put into the cash book
    Decimal entradaNoCaixa(int fatura)
    {
        return dbvalue::toDecimal(scalar(
            QStringLiteral("SELECT COALESCE(SUM(C.CREDITO - C.DEBITO), 0) FROM RECEBER_BAIXA B JOIN "
                           "RECEBER_BAIXA_LANCAMENTO L ON L.NUMERO = B.NUMERO JOIN CAIXA C ON C.NUMERO = L.CAIXA "
                           "WHERE B.FATURA = %1")
                .arg(fatura)));
    }
    int remessa(int empresa = 1)
    {
        return scalar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = %1 AND CODIGO_COBRANCA = 2").arg(empresa))
            .toInt();
    }
};

// The same ground for the bank-file forms: every banking form registered,
// and settings of this test's own (tests run in parallel) whose drive C is
// a temporary folder.
class BankFileFormDb : public BankFileDb
{
protected:
    void SetUp() override
    {
        BankFileDb::SetUp();
        antiga_ = Deployment::current().folder();
        Deployment::ensure(pasta_.path());
        Deployment::load(pasta_.path());
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        RegistrarFormulariosBanco();
    }
    void TearDown() override
    {
        Deployment::load(antiga_);
        BankFileDb::TearDown();
    }
    QTemporaryDir pasta_;
    QString antiga_;
};

inline Decimal dec(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }
inline void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }
