// The production panel's rules: delay colours and the warning by age, the
// typed boxes, and the selections bound, never written into the SQL.
#include "production/panel/panel_rules.h"

#include <gtest/gtest.h>

TEST(PainelProducao, DelayColourByAgeAndFinishedStep)
{
    // A fixed day keeps the table independent of the clock.
    const QDate hoje(2026, 12, 17);
    // An age of 0 to 3 days gives green, 4 to 6 yellow, 7 or more red, and a date in the future no
    // colour. FINALIZADO gives blue whatever the age, ignoring case and outer blanks, but it has
    // to be the whole text: "20 - Finalizado" at 5 days stays yellow.
    struct Caso {
        int diasAtras;
        const char *processo;
        std::optional<QColor> cor;
    } casos[] = {
        {0, "10 - Impressão ", QColor(128, 255, 0)},
        {3, "", QColor(128, 255, 0)},
        {4, "", QColor(Qt::yellow)},
        {6, "", QColor(Qt::yellow)},
        {7, "", QColor(Qt::red)},
        {30, "", QColor(Qt::red)},
        {-2, "", std::nullopt},
        {10, " finalizado ", QColor(Qt::blue)},
        {-2, "FINALIZADO", QColor(Qt::blue)},
        {5, "20 - Finalizado", QColor(Qt::yellow)},
    };
    for (const Caso &c : casos) {
        // A negative entry is a date ahead of today: -2 becomes 19 December and must come back as
        // -2.
        const double dias = DiasDaOrdem(hoje.addDays(-c.diasAtras), hoje);
        EXPECT_EQ(dias, double(c.diasAtras));
        EXPECT_EQ(CorDoAtraso(dias, QString::fromUtf8(c.processo)), c.cor) << c.diasAtras << c.processo;
    }
}

TEST(PainelProducao, LateWarningFromSevenWholeDays)
{
    EXPECT_FALSE(AvisoDeAtraso(6));
    // The age is not rounded: 6.9 is still below 7.
    EXPECT_FALSE(AvisoDeAtraso(6.9));
    EXPECT_TRUE(AvisoDeAtraso(7));
    EXPECT_TRUE(AvisoDeAtraso(40));
    // The sign counts, so an order dated 8 days ahead is not late.
    EXPECT_FALSE(AvisoDeAtraso(-8));
    EXPECT_EQ(TextoDoAviso().size(), 2);
}

TEST(PainelProducao, TypedBoxes)
{
    EXPECT_EQ(CodigoDigitado(QStringLiteral(" 42 ")), 42);
    // A code must be a number above zero; a text that merely begins with a digit is rejected whole
    // rather than cut to its number.
    for (const char *t : {"", "abc", "4 2", "0", "-3", "1'; DROP TABLE X"})
        EXPECT_FALSE(CodigoDigitado(QString::fromLatin1(t))) << t;
    QDate d;
    // A mask with nothing typed in it, whether its blanks show as underscores or spaces, counts as
    // empty and not as a bad date.
    EXPECT_EQ(LerDataDigitada(QStringLiteral("__/__/____"), &d), DataDigitada::Vazia);
    EXPECT_EQ(LerDataDigitada(QStringLiteral("  /  /    "), &d), DataDigitada::Vazia);
    EXPECT_EQ(LerDataDigitada(QStringLiteral("31/02/2026"), &d), DataDigitada::Invalida);
    EXPECT_EQ(LerDataDigitada(QStringLiteral("1_/12/2026"), &d), DataDigitada::Invalida);
    // Day first: the fifth of December, not the twelfth of May.
    EXPECT_EQ(LerDataDigitada(QStringLiteral("05/12/2026"), &d), DataDigitada::Valida);
    EXPECT_EQ(d, QDate(2026, 12, 5));
}

TEST(PainelProducao, SelectionsFilterTheCompanyAndBindEveryValue)
{
    // More fields are filled than any one selection needs, so the parameter lists below show that
    // a selection takes its own values and leaves the rest out.
    FiltroPainel f;
    f.empresa = 1;
    f.cliente = 42;
    f.processo = QStringLiteral("10 - Impressão ");
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 31);
    f.numero = 7;
    f.produto = 9;
    struct Caso {
        SelecaoPainel selecao;
        QStringList parametros;
        const char *ordem;
    } casos[] = {
        {SelecaoPainel::Mostrar, {"EMPRESA"}, "ORDER BY OP.EMISSAO DESC"},
        // the keys sorted by name, the rows read after them
        {SelecaoPainel::Temporizador, {"EMPRESA"}, "ORDER BY CLI.RAZAO, OP.EMISSAO) K LEFT JOIN ORDEM_PRODUCAO OP ON "
                                                   "OP.EMPRESA = K.EMPRESA_ORDEM AND OP.NUMERO = K.NUMERO_ORDEM "
                                                   "LEFT JOIN CLIENTE CLI ON CLI.CLIENTE = OP.CLIENTE LEFT JOIN PRODUTO "
                                                   "PRO ON PRO.EMPRESA = OP.EMPRESA AND PRO.PRODUTO = OP.PRODUTO"},
        {SelecaoPainel::Atualizar, {"EMPRESA"}, "ORDER BY OP.EMISSAO"},
        {SelecaoPainel::Cliente, {"EMPRESA", "CLIENTE"}, "ORDER BY OP.EMISSAO DESC"},
        {SelecaoPainel::Processo, {"EMPRESA", "CLIENTE", "PROCESSO", "TAMANHO", "INICIO", "FIM"}, "ORDER BY OP.EMISSAO"},
        {SelecaoPainel::Periodo, {"EMPRESA", "CLIENTE", "INICIO", "FIM"}, "ORDER BY OP.EMISSAO"},
        {SelecaoPainel::Ordem, {"EMPRESA", "NUMERO"}, "ORDER BY OP.EMISSAO"},
        {SelecaoPainel::Produto, {"EMPRESA", "PRODUTO"}, "ORDER BY OP.EMISSAO DESC"},
    };
    for (const Caso &c : casos) {
        const ConsultaPainel q = ConsultaDoPainel(c.selecao, f);
        QStringList nomes;
        for (const auto &[nome, valor] : q.parametros)
            nomes << nome;
        EXPECT_EQ(nomes, c.parametros) << q.sql.toStdString();
        EXPECT_TRUE(q.sql.contains(QStringLiteral("OP.EMPRESA = :EMPRESA")));
        EXPECT_TRUE(q.sql.endsWith(QString::fromLatin1(c.ordem))) << q.sql.toStdString();
        // The process name is among the filled values; finding part of it in the SQL would mean it
        // was written in instead of bound.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("Impress")));
    }
    f.cliente = 0; // the filters without a customer
    // Zero stands for no customer, so the condition has to vanish rather than compare with 0.
    const ConsultaPainel p = ConsultaDoPainel(SelecaoPainel::Periodo, f);
    EXPECT_FALSE(p.sql.contains(QStringLiteral(":CLIENTE")));
}
