#include "chart_fixture.h"

#include "accounting/accounting_registration.h"
#include "accounting/chart_import.h"
#include "accounting/chart_register.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "test_settings.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

using namespace PlanoContas;

TEST(ChartImportFile, FieldsAreNumberedAsTheReaderCountsThem)
{
    struct Caso {
        const char *linha;
        QStringList campos; // fields 1 to 6
    };
    const Caso casos[] = {
        {"A|1|1.1.01|CAIXA|A|", {"A", "1", "1.1.01", "CAIXA", "A", ""}},
        // the leading "|" opens nothing and X is never read
        {"|X|A|1|1.1.01|CAIXA|A|", {"A", "1", "1.1.01", "CAIXA", "A", ""}},
        {"|1|1.1.01|CAIXA|A|", {"1.1.01", "CAIXA", "A", "", "", ""}},
        {"A|1", {"A", "1", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
    };
    for (const Caso &c : casos) {
        QStringList lidos;
        for (int n = 1; n <= 6; ++n)
            lidos << CampoImportacao(QString::fromLatin1(c.linha), n);
        EXPECT_EQ(lidos, c.campos) << c.linha;
    }
}

TEST(ChartImportFile, ReadsEveryLineOrNoneAndSaysWhichLineIsWrong)
{
    const ArquivoImportacao bom = LerArquivoImportacao(
        QByteArray("A|1|1|ATIVO|S|\r\n\r\n|X|A|2|1.1|CAIXA|A|\r\nA| 3 | 1.2 | BANCOS | a |\nA|4|1.3|ESTOQUES|A|"));
    EXPECT_TRUE(bom.erro.isEmpty()) << bom.erro.toStdString();
    ASSERT_EQ(bom.contas.size(), 4u);
    QStringList lidas;
    for (const LinhaImportacao &l : bom.contas)
        lidas << QStringLiteral("%1 %2 %3 %4").arg(l.linha).arg(l.conta, l.descricao, l.lancto);
    // the kind is kept as the posting mark: "N" synthetic, "S" analytic
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("1 1 ATIVO N"), QStringLiteral("3 1.1 CAIXA S"), QStringLiteral("4 1.2 BANCOS S"),
                                  QStringLiteral("5 1.3 ESTOQUES S")}));

    struct Caso {
        QByteArray arquivo;
        QString aviso;
    };
    const auto linha = [](int n, const QString &motivo) { return AvisoLinhaInvalida.arg(n).arg(motivo); };
    const Caso casos[] = {
        {"A|1|1|ATIVO|S|\r\n|1|1.1.01|CAIXA|A|\r\n", linha(2, QStringLiteral("O CAMPO 2 (\"CAIXA\") NÃO É UM NÚMERO INTEIRO"))},
        {"A||1|ATIVO|S|", linha(1, QStringLiteral("O CAMPO 2 (\"\") NÃO É UM NÚMERO INTEIRO"))},
        {"A|1||ATIVO|S|", linha(1, QStringLiteral("FALTA O CÓDIGO DA CONTA (CAMPO 3)"))},
        {"A|1|1.A|ATIVO|S|", linha(1, QStringLiteral("O CÓDIGO DA CONTA \"1.A\" NÃO ESTÁ NA FORMA 1.1.01"))},
        {"A|1|1.|ATIVO|S|", linha(1, QStringLiteral("O CÓDIGO DA CONTA \"1.\" NÃO ESTÁ NA FORMA 1.1.01"))},
        {"A|1|1||S|", linha(1, QStringLiteral("FALTA O NOME DA CONTA 1 (CAMPO 4)"))},
        {"A|1|1|" + QByteArray(101, 'X') + "|S|", linha(1, QStringLiteral("O NOME DA CONTA 1 TEM MAIS DE 100 CARACTERES"))},
        {"A|1|1|ATIVO|X|", linha(1, QStringLiteral("O TIPO DA CONTA 1 (\"X\") NÃO É A (ANALÍTICA) NEM S (SINTÉTICA)"))},
        {"A|1|1|ATIVO|", linha(1, QStringLiteral("O TIPO DA CONTA 1 (\"\") NÃO É A (ANALÍTICA) NEM S (SINTÉTICA)"))},
        {"\r\n  \r\n", AvisoArquivoVazio},
    };
    for (const Caso &c : casos) {
        const ArquivoImportacao a = LerArquivoImportacao(c.arquivo);
        EXPECT_EQ(a.erro, c.aviso) << c.arquivo.toStdString();
        EXPECT_TRUE(a.contas.empty()) << c.arquivo.toStdString();
    }
}

TEST(ChartImportFile, NamesAreReadAsUtf8OrElseAsWindows1252)
{
    EXPECT_EQ(LerArquivoImportacao(QByteArray("A|1|1|APLICA\xC7\xD5" "ES|A|")).contas.at(0).descricao, QStringLiteral("APLICAÇÕES"));
    EXPECT_EQ(LerArquivoImportacao(QByteArray("\xEF\xBB\xBF" "A|1|1|APLICA\xC3\x87\xC3\x95" "ES|A|")).contas.at(0).descricao,
              QStringLiteral("APLICAÇÕES"));
}

class ChartImport : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        conta(1, 10, QStringLiteral("1"), QStringLiteral("ATIVO ANTIGO"), QStringLiteral("S"), QStringLiteral("N"));
        conta(3, 40, QStringLiteral("9"), QStringLiteral("OUTRA")); // the highest code of all companies
    }
    static std::vector<LinhaImportacao> ler(const char *arquivo)
    {
        const ArquivoImportacao a = LerArquivoImportacao(QByteArray(arquivo));
        EXPECT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
        return a.contas;
    }
    QStringList plano(int empresa)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT CODIGO, CONTA, DESCRICAO, LANCTO, ATIVA, TIPO, ABERTURA FROM PLANO_CONTAS "
                                "WHERE EMPRESA = :E ORDER BY CONTA"));
        q.setParam(0, empresa);
        q.Open();
        QStringList l;
        for (const Row &r : q.rows())
            l << QStringLiteral("%1 %2 %3 %4%5%6 %7")
                     .arg(dbvalue::toString(r[0]), dbvalue::toString(r[1]).trimmed(), dbvalue::toString(r[2]), dbvalue::toString(r[3]),
                          dbvalue::toString(r[4]), dbvalue::toString(r[5]),
                          dbvalue::toDate(r[6]) == QDate::currentDate() ? QStringLiteral("hoje") : dbvalue::toDate(r[6]).toString(Qt::ISODate));
        return l;
    }
    long long gerador()
    {
        return dbvalue::toInt(valor(QStringLiteral("SELECT GEN_ID(GEN_PLANO_CONTAS, 0) FROM RDB$DATABASE")));
    }
};

TEST_F(ChartImport, NewAccountsTakeGeneratorCodesAndASecondRunUpdatesThem)
{
    const auto contas = ler("A|1|1|ATIVO|S|\r\nA|2|1.1|CAIXA|A|\r\nA|3|1.2|BANCOS|A|\r\n");
    const ResultadoImportacao r = ImportarPlano(dm.CONEXAO, 1, contas);
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(r.atualizadas, 1);
    const QStringList primeira{QStringLiteral("10 1 ATIVO NSD hoje"), QStringLiteral("41 1.1 CAIXA SSD hoje"),
                               QStringLiteral("42 1.2 BANCOS SSD hoje")};
    EXPECT_EQ(plano(1), primeira);
    EXPECT_EQ(gerador(), 42);

    // the generator ahead of the codes in use is never moved back
    exec(QStringLiteral("SET GENERATOR GEN_PLANO_CONTAS TO 100"));
    const ResultadoImportacao segunda = ImportarPlano(dm.CONEXAO, 1, ler("A|1|1.1|CAIXA GERAL|A|\nA|1|1.3|CLIENTES|A|"));
    EXPECT_EQ(segunda.incluidas, 1);
    EXPECT_EQ(segunda.atualizadas, 1);
    EXPECT_EQ(plano(1), (QStringList{primeira[0], QStringLiteral("41 1.1 CAIXA GERAL SSD hoje"), primeira[2],
                                     QStringLiteral("101 1.3 CLIENTES SSD hoje")}));
    EXPECT_EQ(plano(3), QStringList{QStringLiteral("40 9 OUTRA SSD 2026-01-02")});
}

TEST_F(ChartImport, ACancelledImportLeavesTheChartAsItWas)
{
    const QStringList antes = plano(1);
    int chamadas = 0;
    EXPECT_THROW(ImportarPlano(dm.CONEXAO, 1, ler("A|1|1|ATIVO|S|\nA|2|1.1|CAIXA|A|\nA|3|1.2|BANCOS|A|"),
                               [&](int feitas, int total) {
                                   ++chamadas;
                                   EXPECT_EQ(total, 3);
                                   return feitas < 2;
                               }),
                 ImportacaoCancelada);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(plano(1), antes);
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
}

class ChartImportForm : public ChartImport
{
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        ChartImport::SetUp();
        ASSERT_TRUE(pasta.isValid());
        Deployment::load(pasta.path()); // drive C is <pasta>/C
        QDir(pasta.path()).mkpath(QStringLiteral("C"));
    }
    void TearDown() override
    {
        Deployment::load(PastaInstalacaoDoTeste());
        ChartImport::TearDown();
    }
    void gravar(const QByteArray &conteudo)
    {
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("C/plano.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

TEST_F(ChartImportForm, OkImportsTheFileNamedOnTheScreen)
{
    RegistrarPlanoContas();
    ASSERT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmImportar_PlanoContas")));
    gravar("A|1|1|ATIVO|S|\r\n|X|A|1|1.1.01|CAIXA|A|\r\n");
    TfrmImportar_PlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Importação de dados"));
        EXPECT_EQ(f.txtEmpresa->text(), QStringLiteral("1"));
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("c:\\plano.txt"));
        EXPECT_EQ(f.btnOK->text(), QStringLiteral("&OK"));
        EXPECT_EQ(f.btnSair->text(), QStringLiteral("&Sair"));
        d.click(QStringLiteral("btnOK"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{AvisoImportacaoConcluida});
        d.click(QStringLiteral("btnSair"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(plano(1), (QStringList{QStringLiteral("10 1 ATIVO NSD hoje"), QStringLiteral("41 1.1.01 CAIXA SSD hoje")}));

    // the chart register's pop-up menu opens the import
    TCADPlanoContas r;
    FormDriver::run(r, [&](FormDriver &d) {
        ASSERT_EQ(r.mnuImportar->actions().at(0)->text(), QStringLiteral("&A - Importar Plano de Contas"));
        bool abriu = false;
        FormDriver::onNextModal([&](FormDriver &s) {
            abriu = s.form().objectName() == QStringLiteral("TfrmImportar_PlanoContas");
            s.key(Qt::Key_Escape);
        });
        r.mnuImportar->actions().at(0)->trigger();
        EXPECT_TRUE(abriu);
        d.key(Qt::Key_Escape);
    });
    FormRegistry::liberarInstancias();
}

TEST_F(ChartImportForm, BadInputIsNamedAndNothingIsWritten)
{
    gravar("A|1|1|ATIVO|S|\r\n|1|1.1.01|CAIXA|A|\r\n");
    const QStringList antes = plano(1);
    struct Caso {
        const char *empresa;
        const char *arquivo;
        QString aviso;
    };
    const Caso casos[] = {
        {"1", "c:\\nao_existe.txt", AvisoArquivoNaoEncontrado},
        {"1", "", AvisoArquivoNaoEncontrado},
        {"1", "c:\\", AvisoArquivoNaoEncontrado},
        {"X", "c:\\plano.txt", AvisoEmpresaInvalida},
        {"7", "c:\\plano.txt", QStringLiteral("EMPRESA NAO ENCONTRADA !!!")},
        {"1", "c:\\plano.txt",
         Dialogs::lineBreaks(AvisoLinhaInvalida.arg(2).arg(QStringLiteral("O CAMPO 2 (\"CAIXA\") NÃO É UM NÚMERO INTEIRO")))},
    };
    for (const Caso &c : casos) {
        Dialogs::script({});
        TfrmImportar_PlanoContas f;
        FormDriver::run(f, [&](FormDriver &d) {
            f.txtEmpresa->setText(QString::fromLatin1(c.empresa));
            f.txtArquivo->setText(QString::fromLatin1(c.arquivo));
            d.click(QStringLiteral("btnOK"));
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{c.aviso}) << c.empresa << " " << c.arquivo;
        });
    }
    EXPECT_EQ(plano(1), antes);
}
