// The ASTERSOFT files of the fixture's month against the files built by
// hand from the layout; the form's run and a failed run.
#include "exports_fixture.h"

#include "accounting/exports/astersoft_export.h"
#include "accounting/exports/astersoft_form.h"
#include "accounting/exports/exports_registration.h"

#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

// cliente.txt
const char *const kCliente[] = {
    "133444555000181FERRAGENS E MATERIAIS DE CONSTRUCAO ÇAPERUA DAS FLORES                          MARINGA             PR9012345678     ",
    "252998224725   JOSE DA SILVA                           AV BRASIL                               MARINGA             PR               ",
};
// fornecedor.txt
const char *const kFornecedor[] = {
    "144555666000181DISTRIBUIDORA BETA SA                   AV COLOMBO                              MARINGA             PR123456789      ",
};
// nf_saida.txt
const char *const kNfSaida[] = {
    "05112026011    1011334445550001815102000000000120007000000000120000000000000840000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
    "05112026011    1011334445550001815102000000000200018000000000200000000000003600000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
    "10112026011    102252998224725   6405000000000500018000000000500000000000009000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
    "20112026011    1041334445550001810000000000000150007000000000150000000000001050000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
    "25112026011    105252998224725   5929000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
};
// nf_entrada.txt
const char *const kNfEntrada[] = {
    "08112026011   50011445556660001811102000000000120007000000000120000000000000840000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
    "08112026011   50011445556660001811102000000000200018000000000200000000000003600000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000                                 314NFPR*",
};
// saida_item.txt
const char *const kSaidaItem[] = {
    "3344455500018111 1    10151020010000000000000100000000PARAFUSO SEXTAVADO                                   1000000000002000000000100000000000000000001000000000000000000000000000001800",
    "3344455500018111 1    10151020020000000000000200000000AÇÚCAR CRISTAL                                       1000000000003000000000050000000001000000000500000000000000000000000000000700",
    "52998224725   21 1    10264050010000000000000100000000PARAFUSO SEXTAVADO                                   1000000000001000000000500000000000000000005000000000000000000000000000001800",
    "3344455500018111 1    10351020010000000000000100000000PARAFUSO SEXTAVADO                                   1000000000004000000000100000000000000000001000000000000000000000000000001800",
    "3344455500018111 1    10459100010000000000000300000000PRODUTO SEM UNIDADE                                  9900000000001000000000150000000000000000001500000000000000000000000000000700",
    "52998224725   21 1    10559290010000000000000200000000AÇÚCAR CRISTAL                                       1000000000002500000012345000000000000000123450000000000000000000000000000700",
};
// inventario.txt
const char *const kInventario[] = {
    "00002000000000000000AÇÚCAR CRISTAL                     1  00000000000T0000000012000000000",
    "00001000000000000000PARAFUSO SEXTAVADO                 1  00000000010T0000000025000000000",
};

// A table decays to a pointer when stored here and loses its length, so the count travels with it.
// The pointers refer to the constant tables above and own nothing.
struct Esperado {
    const char *arquivo;
    const char *const *linhas;
    size_t quantas;
};
// std::size needs the real array and won't compile with a pointer, so the count can't drift from
// the table when a line is added or taken out.
#define ESPERADO(nome, tabela) {nome, tabela, std::size(tabela)}
// The order here doesn't matter to the test, which looks each file up by its name. A new output
// file needs an entry here and a change to the expected number of paths.
const Esperado kArquivos[] = {
    ESPERADO("cliente.txt", kCliente),       ESPERADO("fornecedor.txt", kFornecedor),
    ESPERADO("nf_saida.txt", kNfSaida),      ESPERADO("nf_entrada.txt", kNfEntrada),
    ESPERADO("saida_item.txt", kSaidaItem),  ESPERADO("inventario.txt", kInventario),
};
#undef ESPERADO

class Astersoft_ : public ExportacaoTest
{
protected:
    void SetUp() override
    {
        ExportacaoTest::SetUp();
        RegistrarExportacoesContador();
    }
};

TEST(AstersoftFields, Rates)
{
    // A rate takes two digits, so 7 gets a leading zero.
    EXPECT_EQ(Astersoft::TextoAliquota(Decimal(7)), QStringLiteral("07"));
    EXPECT_EQ(Astersoft::TextoAliquota(Decimal(18)), QStringLiteral("18"));
    // The half is dropped: 12,5 gives 12 and not 13. The text uses a decimal comma, as fromString
    // is given here.
    EXPECT_EQ(Astersoft::TextoAliquota(Decimal::fromString(QStringLiteral("12,5"))), QStringLiteral("12"));
    // The mask gives two decimals and the separator is then left out, so 18 becomes 1800. The
    // lines of PARAFUSO SEXTAVADO in saida_item.txt end in the same four digits.
    EXPECT_EQ(DigitosDe(QStringLiteral("######0.00"), Decimal(18)), QStringLiteral("1800"));
}

TEST_F(Astersoft_, MonthAgainstTheFilesBuiltByHand)
{
    TfrmAsterSoft form;
    QStringList arquivos;
    FormDriver::run(form, [&](FormDriver &d) {
        d.type(QStringLiteral("txtMes"), QStringLiteral("11"));
        d.type(QStringLiteral("txtAno"), QStringLiteral("2026"));
        // The period is confirmed with Return in the year field, after both fields are filled; the
        // button is looked at after that key.
        d.focus(QStringLiteral("txtAno"));
        d.key(Qt::Key_Return);
        // If this fails, the lambda ends here and the list stays empty, so the size check after
        // the run stops the test too.
        ASSERT_TRUE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        arquivos = form.cmdOKClick();
        EXPECT_EQ(d.find<QStatusBar>(QStringLiteral("SB"))->currentMessage(), QStringLiteral("Concluido..."));
    });
    // Together with the search by name below, this shows that the run gives the six expected files
    // and no other.
    ASSERT_EQ(arquivos.size(), 6);
    for (const Esperado &e : kArquivos) {
        const QString caminho = QDir(sintegra()).filePath(QLatin1String(e.arquivo));
        EXPECT_TRUE(arquivos.contains(caminho)) << e.arquivo;
        const QStringList lidas = linhas(caminho);
        // This has to be an ASSERT, because the loop below indexes the lines read by the expected
        // count and would run past the end of a shorter file.
        ASSERT_EQ(size_t(lidas.size()), e.quantas) << e.arquivo;
        // The expected lines are UTF-8 in this source and are compared as decoded text. The check
        // shows the line's content, while the bytes on disk are looked at separately below.
        for (size_t i = 0; i < e.quantas; ++i)
            EXPECT_EQ(lidas[qsizetype(i)], QString::fromUtf8(e.linhas[i])) << e.arquivo << " linha " << i + 1;
    }
    // cliente.txt is read again as raw bytes, because the decoded lines can't show which encoding
    // or line ending was written.
    QFile f(QDir(sintegra()).filePath(QStringLiteral("cliente.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The literal is split after \xC7 because A is a hexadecimal digit and would be read as part
    // of the escape. The name is cut at 40 characters, 36 up to the blank and then ÇAPE, so the
    // street RUA DAS FLORES follows with no gap.
    EXPECT_TRUE(b.contains("CONSTRUCAO \xC7" "APERUA")) << "Windows-1252";
    // Two customers give two line ends, so the last line is closed as well and no blank line
    // follows it.
    EXPECT_EQ(b.count("\r\n"), 2);
}

TEST_F(Astersoft_, AFailedRunLeavesTheEarlierFilesWhole)
{
    // The result is dereferenced without a check, which holds because month 11 of 2026 is a valid
    // period.
    const Periodo p = *PeriodoDaCompetencia(QStringLiteral("11"), QStringLiteral("2026"));
    const QString pasta = PastaExportacao(QStringLiteral("c:\\sintegra"));
    // The first run must succeed: its files are the earlier ones that the failed run may not
    // touch. Both runs take the same company, period and folder, so they aim at the same paths.
    const QStringList antes = Astersoft::Gerar(dm.CONEXAO, 1, p, pasta);
    // The contents are kept as bytes in the order of the paths, so the same index serves both
    // lists in the comparison at the end.
    QList<QByteArray> conteudo;
    for (const QString &a : antes) {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo << f.readAll();
    }
    // a description with a line break stops the run at saida_item.txt
    exec(QStringLiteral("UPDATE PRODUTO SET DESCRICAO = 'PARAFUSO' || ASCII_CHAR(10) || 'X' WHERE EMPRESA = 1 AND "
                        "PRODUTO = 1"));
    // The exception is caught by hand and not with EXPECT_THROW because its text has to be looked
    // at: it must name the file that stopped the run.
    try {
        Astersoft::Gerar(dm.CONEXAO, 1, p, pasta);
        // ADD_FAILURE marks the test as failed and goes on, so the files are still compared when
        // the run wrongly succeeds.
        ADD_FAILURE() << "the run went through";
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        EXPECT_TRUE(e.motivo().contains(QStringLiteral("saida_item.txt"))) << e.motivo().toStdString();
    }
    // The comparison covers every path of the first run, not just saida_item.txt, so a file cut
    // short or half written before the failure would show up as well.
    for (qsizetype i = 0; i < antes.size(); ++i) {
        QFile f(antes[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), conteudo[i]) << antes[i].toStdString();
    }
}

// The same keys as in the good run, with a month that doesn't exist. The refusal must come from
// the period check, before anything is written.
TEST_F(Astersoft_, OkWaitsForAValidPeriod)
{
    TfrmAsterSoft form;
    FormDriver::run(form, [&](FormDriver &d) {
        d.type(QStringLiteral("txtMes"), QStringLiteral("13"));
        d.type(QStringLiteral("txtAno"), QStringLiteral("2026"));
        d.focus(QStringLiteral("txtAno"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
    });
    // One message, no more: a second would mean that leaving the field and pressing Return had
    // both complained.
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(sintegra()).filePath(QStringLiteral("cliente.txt"))));
}

} // namespace
