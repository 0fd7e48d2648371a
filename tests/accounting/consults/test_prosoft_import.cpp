// The outside accounting system's statement: the amount rule, the two-line
// record, the debit-or-credit rule and the dates of the typed year; posted
// whole into a movement account's cash book, reconciled and without journal
// entries, once per file, and nothing at all when a line is bad.
#include "tests/accounting/chart_fixture.h"

#include "accounting/consults/consults_registration.h"
#include "accounting/consults/prosoft_import_form.h"
#include "accounting/consults/prosoft_statement.h"
#include "core/access/form_launcher.h"
#include "core/encoding/win1252.h"
#include "core/ui/form_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

using namespace ExtratoProsoft;

Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// an amount field as the system writes it: cents in characters 17 and 18
QString valor(const QString &v) { return v.isEmpty() ? QString(19, QLatin1Char(' ')) : v.rightJustified(18) + QLatin1Char(' '); }

QString linha(const QString &data, const QString &ref, const QString &hist, const QString &credito, const QString &debito)
{
    return data.leftJustified(25) + ref.leftJustified(16) + hist.leftJustified(31) + valor(credito) + valor(debito);
}

TEST(ProsoftStatement, AmountsRecordsAndTypes)
{
    EXPECT_EQ(Valor(valor(QStringLiteral("1.234,56"))), dec("1234.56"));
    EXPECT_EQ(Valor(valor(QStringLiteral("10,00"))), dec("10"));
    EXPECT_EQ(Valor(QString(19, QLatin1Char(' '))), Decimal());
    struct Caso {
        const char *nome;
        QStringList linhas;
        std::vector<std::tuple<QString, Decimal, Decimal, QString>> esperado; // tipo, credito, debito, historico
    };
    const std::vector<Caso> casos = {
        {"credito", {linha(QStringLiteral("05/03/2013"), QStringLiteral("DOC1"), QStringLiteral("DEPOSITO"),
                           QStringLiteral("1.234,56"), QString())},
         {{QStringLiteral("C"), dec("1234.56"), Decimal(), QStringLiteral("DEPOSITO")}}},
        {"os dois", {linha(QStringLiteral("05/03/2013"), QString(), QStringLiteral("AMBOS"), QStringLiteral("5,00"),
                           QStringLiteral("7,00"))},
         {{QStringLiteral("D"), Decimal(), dec("7"), QStringLiteral("AMBOS")}}},
        {"duas linhas", {linha(QStringLiteral("06/03/2013"), QStringLiteral("R9"), QStringLiteral("PAGAMENTO"), QString(), QString()),
                         linha(QString(), QString(), QStringLiteral("CONTINUACAO"), QString(), QStringLiteral("10,00"))},
         {{QStringLiteral("D"), Decimal(), dec("10"), QStringLiteral("PAGAMENTO CONTINUACAO")}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<Registro> r = Ler(c.linhas, 2026);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].tipo, std::get<0>(c.esperado[i]));
            EXPECT_EQ(r[i].credito, std::get<1>(c.esperado[i]));
            EXPECT_EQ(r[i].debito, std::get<2>(c.esperado[i]));
            EXPECT_EQ(r[i].historico, std::get<3>(c.esperado[i]));
            EXPECT_EQ(r[i].data.year(), 2026); // the year typed, not the line's
        }
    }
    // a short line leaves its last fields empty; characters after 110 are
    // ignored
    EXPECT_EQ(Ler({linha(QStringLiteral("08/03/2013"), QString(), QStringLiteral("X"), QStringLiteral("1,00"), QString()).left(92)},
                  2026).front().credito, dec("1"));
    const QString longa = linha(QStringLiteral("08/03/2013"), QString(), QStringLiteral("X"), QStringLiteral("1,00"), QString());
    EXPECT_EQ(Ler({longa + QStringLiteral("99,99")}, 2026).front().credito, dec("1"));
}

TEST(ProsoftStatement, ABadDateOrARecordCutByTheEndNamesItsLine)
{
    const QString boa = linha(QStringLiteral("05/03/2013"), QString(), QStringLiteral("A"), QStringLiteral("1,00"), QString());
    try {
        Ler({boa, boa, linha(QStringLiteral("31/02/2013"), QString(), QStringLiteral("B"), QStringLiteral("1,00"), QString())}, 2026);
        FAIL();
    } catch (const LinhaInvalida &e) {
        EXPECT_EQ(e.linha(), 3);
    }
    try {
        Ler({boa, linha(QStringLiteral("06/03/2013"), QString(), QStringLiteral("SEM VALOR"), QString(), QString())}, 2026);
        FAIL();
    } catch (const LinhaInvalida &e) {
        EXPECT_EQ(e.linha(), 2);
    }
}

class ProsoftImport : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        RegistrarConsultasContabeis();
        conta(1, 10, QStringLiteral("1.1.01"), QStringLiteral("BANCO"));
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, PLANO_CONTAS) "
                            "VALUES (4, 1, '123', 'BANCO DO POVO', '2026-01-01', 10)"));
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, PLANO_CONTAS) "
                            "VALUES (5, 1, '456', 'SEM PLANO', '2026-01-01', 0)"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        ChartDatabase::TearDown();
    }
    QString arquivo(const QStringList &linhas)
    {
        const QString caminho = dir.filePath(QStringLiteral("extrato%1.txt").arg(++arquivos));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(win1252::encode(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return caminho;
    }
    int caixa() { return int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")))); }
    // the form driven from the account to the end; answers the status text
    QString importar(const QString &caminho, const QString &ano = QString())
    {
        TfrmImportarExtratoProsoft f;
        QString status;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.txtAno->text(), QString::number(QDate::currentDate().year()));
            if (!ano.isEmpty())
                f.txtAno->setText(ano);
            f.txtArquivo->setText(caminho);
            d.type(QStringLiteral("txtConta"), QStringLiteral("4"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(f.lblNomeConta->text(), QStringLiteral("BANCO DO POVO"));
            d.click(QStringLiteral("cmdProcessar"));
            status = f.lblStatus->text();
        });
        return status;
    }
    QTemporaryDir dir;
    int arquivos = 0;
};

TEST_F(ProsoftImport, ThreeRecordsPostThreeReconciledRowsOnceAndTheStatusCountsThem)
{
    const QString caminho = arquivo(
        {linha(QStringLiteral("05/03/2013"), QStringLiteral("DOC1"), QStringLiteral("deposito"), QStringLiteral("1.234,56"), QString()),
         linha(QStringLiteral("06/03/2013"), QString(), QStringLiteral("TARIFA"), QString(), QStringLiteral("12,30")),
         linha(QStringLiteral("07/03/2013"), QString(), QStringLiteral("PAGAMENTO"), QString(), QString()),
         linha(QString(), QString(), QStringLiteral("CONTINUACAO"), QString(), QStringLiteral("10,00"))});
    Dialogs::script({});
    EXPECT_EQ(importar(caminho, QStringLiteral("2025")), QStringLiteral("[3] Lançamentos "));
    EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Importado com sucesso !!!"));
    ASSERT_EQ(caixa(), 3);
    const QString primeira = dbvalue::toString(valor(QStringLiteral(
        "SELECT DATA || '|' || PLANO_CONTAS || '|' || CODIGO_PADRAO || '|' || HISTORICO || '|' || TIPO || '|' || CREDITO || '|' "
        "|| DEBITO || '|' || CONCILIADO || '|' || CONCILIADO_DATA || '|' || CONTABILIDADE || '|' || CONTA_CORRENTE FROM CAIXA "
        "WHERE CODIGO_PADRAO = 'DOC1'")));
    EXPECT_EQ(primeira, QStringLiteral("2025-03-05|10|DOC1|DEPOSITO|C|1234.560000|0.000000|S|2025-03-05|0|4"));
    EXPECT_EQ(dbvalue::toString(valor(QStringLiteral("SELECT HISTORICO FROM CAIXA WHERE DATA = '2025-03-07'"))).trimmed(),
              QStringLiteral("PAGAMENTO CONTINUACAO"));
    EXPECT_EQ(int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM CONTABIL")))), 0);

    // the same file again posts nothing
    Dialogs::script({});
    importar(caminho, QStringLiteral("2025"));
    EXPECT_TRUE(Dialogs::shownTexts().value(0).startsWith(QStringLiteral("Este extrato já foi lançado")));
    EXPECT_EQ(caixa(), 3);
}

TEST_F(ProsoftImport, ABadLineThreeLeavesTheCashBookAsItWas)
{
    const QString caminho = arquivo(
        {linha(QStringLiteral("05/03/2013"), QString(), QStringLiteral("A"), QStringLiteral("1,00"), QString()),
         linha(QStringLiteral("06/03/2013"), QString(), QStringLiteral("B"), QStringLiteral("2,00"), QString()),
         linha(QStringLiteral("32/03/2013"), QString(), QStringLiteral("C"), QStringLiteral("3,00"), QString())});
    Dialogs::script({});
    importar(caminho);
    EXPECT_TRUE(Dialogs::shownTexts().value(0).startsWith(QStringLiteral("Linha 3 do arquivo:"))) << Dialogs::shownTexts().value(0).toStdString();
    EXPECT_EQ(caixa(), 0);
    EXPECT_EQ(int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM EXTRATO_IMPORTADO")))), 0);
}

TEST_F(ProsoftImport, AnAccountWithoutChartAccountOrAMissingFilePostsNothing)
{
    TfrmImportarExtratoProsoft f;
    FormDriver::run(f, [&](FormDriver &d) {
        Dialogs::script({});
        d.type(QStringLiteral("txtConta"), QStringLiteral("5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Atenção: Conta sem plano de contas !!!"));
        EXPECT_FALSE(f.cmdProcessar->isEnabled());
        f.txtConta->setText(QStringLiteral("4"));
        d.focus(QStringLiteral("txtConta"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.cmdProcessar->isEnabled());
        f.txtArquivo->setText(dir.filePath(QStringLiteral("nao_existe.txt")));
        d.click(QStringLiteral("cmdProcessar"));
        EXPECT_EQ(Dialogs::shownTexts().value(1), QStringLiteral("Arquivo de movimentação bancária não encontrado !!!"));
    });
    EXPECT_EQ(caixa(), 0);
}

} // namespace
