// The customer search: every customer listed (one whose city is missing
// too), typing positions the list, the row colours, Esc answering "0", the
// pick refused for an inactive customer and told the selection message, the
// typed text matched literally, and the look-ups by punctuated CPF and CNPJ.
#include "tests/registers/register_fixture.h"

#include "customers/customer_search.h"

#include "tests/support/search_register_key.h"
#include "tests/support/table_reads.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class CustomerSearch : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    }
    // code, name, person, CPF, CNPJ, registration, active, blocked, city, selection message
    void cliente(int codigo, const QString &razao, const char *pessoa = "F", const QVariant &cpf = {},
                 const QVariant &cnpj = {}, const QVariant &ie = {}, const char *ativo = "S", const char *bloqueado = "N",
                 int cidade = 7, const QString &mensagem = {})
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP, CPF, CNPJ, INSCRICAO, ATIVO, BLOQUEADO, MENSAGEM_SELECIONAR) VALUES (1, :C, :P, :F, "
                                ":R, :CID, 'RUA', 'CENTRO', '80.000-000', :CPF, :CNPJ, :IE, :A, :B, :M)"));
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("P"), QString::fromLatin1(pessoa));
        q.setParam(QStringLiteral("F"), razao);
        q.setParam(QStringLiteral("R"), razao);
        q.setParam(QStringLiteral("CID"), cidade);
        q.setParam(QStringLiteral("CPF"), cpf);
        q.setParam(QStringLiteral("CNPJ"), cnpj);
        q.setParam(QStringLiteral("IE"), ie);
        q.setParam(QStringLiteral("A"), QString::fromLatin1(ativo));
        q.setParam(QStringLiteral("B"), QString::fromLatin1(bloqueado));
        q.setParam(QStringLiteral("M"), mensagem);
        q.ExecSQL();
    }
    static int atual(TPESQUISA_CLIENTE &s) { return int(s.PESQUISA.FieldByName(QStringLiteral("CLIENTE")).AsInteger()); }
};

TEST_F(CustomerSearch, ListsEveryCustomerPositionsPaintsAndPicksWithItsChecks)
{
    cliente(1, QStringLiteral("ANTONIO LIMA"), "J", {}, {}, QStringLiteral("123"));       // registration invalid in PR
    cliente(2, QStringLiteral("BEATRIZ ROCHA"), "F", {}, {}, {}, "N");                   // inactive
    cliente(3, QStringLiteral("CARLOS DIAS"), "F", {}, {}, {}, "S", "S");                // blocked
    cliente(4, QStringLiteral("SILVA E FILHOS"), "J", {}, {}, QStringLiteral("1234567850"), "S", "N", 7,
            QStringLiteral("COBRAR ENTREGA"));
    cliente(5, QStringLiteral("SILVANA SEM CIDADE"), "F", {}, {}, {}, "S", "N", 999);    // no such city
    cliente(6, QStringLiteral("ZECA GOMES"), "J", {}, {}, QStringLiteral("123"), "N", "S"); // all three: grey wins

    TPESQUISA_CLIENTE s;
    RetornoPesquisa = QStringLiteral("77");
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.PESQUISA.RecordCount(), 6);
        EXPECT_EQ(contagem(d), QStringLiteral("6 Registro(s) "));
        const QColor cinza(162, 162, 162);
        const std::optional<CoresLinha> cores[] = {
            CoresLinha{Qt::yellow, Qt::black}, CoresLinha{cinza, {}}, CoresLinha{Qt::red, {}}, std::nullopt,
            std::nullopt, CoresLinha{cinza, Qt::black}};
        for (int i = 0; i < 6; ++i) {
            const auto c = s.CoresDaLinha(i);
            ASSERT_EQ(c.has_value(), cores[i].has_value()) << i;
            if (c) {
                EXPECT_EQ(c->fundo, cores[i]->fundo) << i;
                EXPECT_EQ(c->texto, cores[i]->texto) << i;
            }
        }
        // the customer without a city is found by name, its city empty
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("SILVAN"));
        EXPECT_EQ(atual(s), 5);
        EXPECT_TRUE(s.PESQUISA.FieldByName(QStringLiteral("NOME_CIDADE")).AsString().isEmpty());
        // F2 lists the names that begin with the text
        d.key(QStringLiteral("txtPesquisa"), Qt::Key_Backspace);
        d.key(QStringLiteral("txtPesquisa"), Qt::Key_Backspace);
        d.key(Qt::Key_F2);
        EXPECT_EQ(contagem(d), QStringLiteral("2 Registro(s) "));
        EXPECT_EQ(atual(s), 4);
        // back to all; an inactive customer is refused and the search stays
        d.key(QStringLiteral("txtPesquisa"), Qt::Key_A, Qt::ControlModifier);
        d.key(QStringLiteral("txtPesquisa"), Qt::Key_Delete);
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("B"));
        ASSERT_EQ(atual(s), 2);
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Cliente Inativo !!!")});
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("77"));
        // an invalid registration is told and the customer picked all the same
        Dialogs::script({});
        s.PESQUISA.First();
        ASSERT_EQ(atual(s), 1);
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().value(0).startsWith(QStringLiteral("A inscrição do cliente esta errada.")));
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1"));
    EXPECT_EQ(ClienteSelecionado, 1);

    // the selection message is shown before the pick; Esc answers "0"
    TPESQUISA_CLIENTE s2;
    FormDriver::run(s2, [&](FormDriver &d) {
        Dialogs::script({});
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("SILVA E"));
        ASSERT_EQ(atual(s2), 4);
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("COBRAR ENTREGA")});
    });
    EXPECT_EQ(ClienteSelecionado, 4);
    TPESQUISA_CLIENTE s3;
    FormDriver::run(s3, [&](FormDriver &d) { d.key(Qt::Key_Escape); });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
    EXPECT_EQ(ClienteSelecionado, 4);
}

// Typing a letter near the end of the alphabet over many customers reads
// about a packet of them, not every customer before it; the F3 list is
// positioned by the trade name it is sorted by, a code's list has no order.
TEST_F(CustomerSearch, TypingPositionsByTheListsOrderReadingLittle)
{
    ::Query q(&dm.CONEXAO);
    q.setParamCheck(false);
    q.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1500) DO BEGIN "
                            "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                            "ATIVO) VALUES (1, :I, 'F', IIF(:I = 7, 'ZEBRA CALCADOS', 'LOJA ' || :I), "
                            "IIF(:I > 1495, 'ZILDA ', 'ANA ') || LPAD(:I, 4, '0'), 7, 'RUA', 'CENTRO', '80.000-000', 'S'); "
                            "I = I + 1; END END"));
    q.ExecSQL();
    TPESQUISA_CLIENTE s;
    FormDriver::run(s, [&](FormDriver &d) {
        const long long antes = LinhasLidas(dm.CONEXAO, QStringLiteral("CLIENTE"));
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("Z"));
        EXPECT_EQ(atual(s), 1496);
        EXPECT_LE(LinhasLidas(dm.CONEXAO, QStringLiteral("CLIENTE")) - antes, 250);
        EXPECT_EQ(contagem(d), QStringLiteral("1500 Registro(s) "));

        // by trade name: "ZEBRA CALCADOS" is the one trade name with a Z
        d.key(QStringLiteral("txtPesquisa"), Qt::Key_Backspace);
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("Z"));
        EXPECT_EQ(atual(s), 7);

        s.PesquisarCodigo(1498);
        EXPECT_FALSE(s.SQL_PESQUISA.SQL().contains(QLatin1String("ORDER BY")));
        EXPECT_EQ(atual(s), 1498);
    });
}

// The list as it opens and each name prefix read the customers through the
// index of the column they are sorted or matched by, a packet at a time, and
// each row's city through its key: no table is read whole (NATURAL).
TEST_F(CustomerSearch, OpeningAndPrefixesReadThroughTheirIndexes)
{
    cliente(1, QStringLiteral("ANA LIMA"));
    const struct {
        const char *nome;
        Qt::Key tecla; // Qt::Key_unknown: the list as it opens
        const char *indice;
    } casos[] = {{"opening", Qt::Key_unknown, "IDX_CLIENTE_RAZAO"},
                 {"F2 name prefix", Qt::Key_F2, "IDX_CLIENTE_RAZAO"},
                 {"F3 trade name prefix", Qt::Key_F3, "IDX_CLIENTE_FANTASIA"}};
    for (const auto &c : casos) {
        TPESQUISA_CLIENTE s;
        FormDriver::run(s, [&](FormDriver &d) {
            if (c.tecla != Qt::Key_unknown) {
                d.type(QStringLiteral("txtPesquisa"), QStringLiteral("AN"));
                d.key(c.tecla);
                ASSERT_EQ(s.PESQUISA.RecordCount(), 1) << c.nome;
            }
            const QString plano = s.SQL_PESQUISA.Plan();
            EXPECT_TRUE(plano.contains(QLatin1String("C ORDER ") + QLatin1String(c.indice)) ||
                        plano.contains(QLatin1String("C INDEX (") + QLatin1String(c.indice)))
                << c.nome << ": " << plano.toStdString();
            EXPECT_FALSE(plano.contains(QLatin1String("NATURAL"))) << c.nome << ": " << plano.toStdString();
        });
    }
}

TEST_F(CustomerSearch, TypedTextIsMatchedLiterally)
{
    cliente(1, QStringLiteral("'%_ LTDA"));
    cliente(2, QStringLiteral("'%A LTDA"));
    cliente(3, QStringLiteral("'XY LTDA"));
    cliente(4, QStringLiteral("ABC'%_"));
    TPESQUISA_CLIENTE s;
    FormDriver::run(s, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("'%_"));
        for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F3}) {
            d.key(k);
            ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
            EXPECT_EQ(atual(s), 1);
            EXPECT_EQ(contagem(d), QStringLiteral("1 Registro(s) "));
        }
    });
}

TEST_F(CustomerSearch, LooksCustomersUpByPunctuatedCpfAndCnpj)
{
    cliente(1, QStringLiteral("ANA"), "F", QStringLiteral("123.456.789-09"));
    cliente(2, QStringLiteral("ACME LTDA"), "J", {}, QStringLiteral("11.222.333/0001-81"));
    cliente(3, QStringLiteral("BRUNO"), "F", QStringLiteral("12345678909")); // stored without punctuation
    TPESQUISA_CLIENTE s;
    FormDriver::run(s, [&](FormDriver &d) {
        // F5: not found stays open; found shows the trade name; OK lists it
        FormDriver::onNextModal([](FormDriver &c) {
            c.type(QStringLiteral("edtCPF"), QStringLiteral("11111111111"));
            c.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("CPF Sem Registro !!!"));
            EXPECT_TRUE(c.isOpen());
            c.focus(QStringLiteral("edtCPF"));
            c.key(Qt::Key_A, Qt::ControlModifier);
            c.type(QStringLiteral("12345678909"));
            c.key(Qt::Key_Return);
            EXPECT_EQ(c.find<QLabel>(QStringLiteral("pnlCliente"))->text().trimmed(), QStringLiteral("00001-ANA"));
            c.click(QStringLiteral("cmdOK"));
        });
        d.key(Qt::Key_F5);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(atual(s), 1);
        EXPECT_EQ(contagem(d), QStringLiteral("1 Registro(s) "));
        // F4: the company name
        Dialogs::script({});
        FormDriver::onNextModal([](FormDriver &c) {
            c.type(QStringLiteral("edtCNPJ"), QStringLiteral("11222333000181"));
            c.key(Qt::Key_Return);
            EXPECT_EQ(c.find<QLabel>(QStringLiteral("pnlCliente"))->text().trimmed(), QStringLiteral("00002-ACME LTDA"));
            c.click(QStringLiteral("cmdOK"));
        });
        d.key(Qt::Key_F4);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(atual(s), 2);
        // Sair answers "0": nothing picked, the list stays
        FormDriver::onNextModal([](FormDriver &c) { c.click(QStringLiteral("cmdSair")); });
        d.key(Qt::Key_F4);
        EXPECT_EQ(atual(s), 2);
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    });
}

} // namespace

namespace {

// F2 lists the names here, so the register behind "Cadastrar" opens by
// Alt+C, the button's letter, and its captions say so
TEST_F(CustomerSearch, CadastrarOpensTheRegisterByAltC)
{
    TPESQUISA_CLIENTE s;
    FormDriver::run(s, [&](FormDriver &d) { EXPECT_EQ(RegistroPorAltC(d, s), QStringLiteral("TCADCliente")); });
}

} // namespace
