// The commission settings on a database of two companies (brand and group
// in every company, the company form in its own, the salesperson's orders
// of a period with both days included, the four columns of a group), and
// every price and product tool opened from its menu entry, command or key.
#include "tests/products/tools/product_seed.h"
#include "tests/registers/register_fixture.h"

#include "sales/commissions/commission_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"
#include "core/utils/number_routines.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace semente_produtos;

Decimal dec(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

class ComissoesDb : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        classificacoes(dm.CONEXAO);
        empresa(dm.CONEXAO, 1, QStringLiteral("LOJA UM LTDA"));
        empresa(dm.CONEXAO, 2, QStringLiteral("LOJA DOIS LTDA"));
        produto(dm.CONEXAO, {1, 10, 7, 1});
        produto(dm.CONEXAO, {2, 10, 7, 1});
        produto(dm.CONEXAO, {1, 11, 1, 2});
        produto(dm.CONEXAO, {2, 11, 1, 2});
    }
    Decimal col(const char *coluna, int empresa, int codigo)
    {
        return decimal(dm.CONEXAO,
                       QStringLiteral("SELECT %1 FROM PRODUTO WHERE EMPRESA = :E AND PRODUTO = :P").arg(QLatin1String(coluna)),
                       {empresa, codigo});
    }
    static void digitar(FormDriver &d, const char *campo, const QString &texto, bool enter = true)
    {
        d.focus(QString::fromLatin1(campo));
        d.find<QLineEdit>(QString::fromLatin1(campo))->selectAll();
        d.type(texto);
        if (enter)
            d.key(Qt::Key_Return);
    }
    // a form driven: the code (confirmed with Enter) and the values typed, OK
    QStringList executar(const char *classe, const char *campo, const char *codigo,
                         std::initializer_list<std::pair<const char *, const char *>> valores,
                         const char *ok = "cmdok")
    {
        FormDriver::onNextModal([&](FormDriver &d) {
            if (campo)
                digitar(d, campo, QString::fromLatin1(codigo));
            for (const auto &[c, v] : valores)
                digitar(d, c, QString::fromLatin1(v), false);
            d.click(QString::fromLatin1(ok));
        });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        return Dialogs::shownTexts();
    }
};

TEST_F(ComissoesDb, ProductCommissionsByBrandGroupAndCompany)
{
    const struct {
        const char *nome, *classe, *campo, *codigo, *comissao;
        // COMISSAO expected of (1,10), (2,10), (1,11), (2,11)
        const char *esperado[4];
    } casos[] = {
        {"marca 7 em todas as empresas", "TFrmComissaoMarca", "txtMarca", "7", "3,50", {"3.5", "3.5", "2", "2"}},
        {"grupo 2 em todas as empresas", "TFrmComissaoGrupo", "txtGrupo", "2", "4", {"3.5", "3.5", "4", "4"}},
        {"a empresa de trabalho", "TFrmComissaoProdutos", nullptr, "", "1,25", {"1.25", "3.5", "1.25", "4"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Dialogs::script({});
        EXPECT_EQ(executar(c.classe, c.campo, c.codigo, {{"txtComissao", c.comissao}}),
                  QStringList{QStringLiteral("Concluido !!!")});
        EXPECT_EQ(col("COMISSAO", 1, 10), dec(c.esperado[0]));
        EXPECT_EQ(col("COMISSAO", 2, 10), dec(c.esperado[1]));
        EXPECT_EQ(col("COMISSAO", 1, 11), dec(c.esperado[2]));
        EXPECT_EQ(col("COMISSAO", 2, 11), dec(c.esperado[3]));
    }
    // a brand not confirmed with Enter, and a value that does not convert, write nothing
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtMarca", QStringLiteral("7"), false);
        d.click(QStringLiteral("cmdok"));
        digitar(d, "txtMarca", QStringLiteral("7"));
        digitar(d, "txtComissao", QStringLiteral("9.99"), false);
        d.click(QStringLiteral("cmdok"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TFrmComissaoMarca")));
    const QStringList vistos = Dialogs::shownTexts();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0], QStringLiteral("Informe a marca e confirme com <Enter> !"));
    EXPECT_EQ(vistos[1], TTrataErro::Traduzir(std::make_exception_ptr(ConvertError(QStringLiteral("9.99")))).texto);
    EXPECT_EQ(col("COMISSAO", 1, 10), dec("1.25"));
}

TEST_F(ComissoesDb, SalespersonOrdersOfThePeriodBothDaysIncluded)
{
    exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 5, 'ANA')"));
    const struct {
        int empresa, pedido, vendedor;
        const char *emissao;
    } pedidos[] = {{1, 1, 5, "2024-01-01"}, {1, 2, 5, "2024-01-31"}, {1, 3, 5, "2024-02-01"},
                   {1, 4, 6, "2024-01-10"}, {2, 5, 5, "2024-01-10"}, {1, 6, 5, "2023-12-31"}};
    for (const auto &p : pedidos)
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, VENDEDOR, EMISSAO, COMISSAO, SITUACAO) VALUES (%1, %2, %3, "
                            "'%4', 1, 'S')")
                 .arg(p.empresa)
                 .arg(p.pedido)
                 .arg(p.vendedor)
                 .arg(QLatin1String(p.emissao)));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, COMISSAO) VALUES (1, 1, 1, 10, 1)"));
    // the commissions as text, without the column's trailing zeros
    auto comissoes = [&] {
        QStringList r;
        for (const auto &p : pedidos)
            r << TextoNumero(decimal(dm.CONEXAO,
                                     QStringLiteral("SELECT COMISSAO FROM PEDIDO WHERE EMPRESA = :E AND PEDIDO = :P"),
                                     {p.empresa, p.pedido}));
        return r;
    };
    auto ajustar = [&](Dialogs::Answer resposta) {
        Dialogs::script({resposta});
        QString status;
        FormDriver::onNextModal([&](FormDriver &d) {
            digitar(d, "txtVendedor", QStringLiteral("5"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnl_vendedor"))->text(), QStringLiteral("ANA"));
            digitar(d, "txtDTInicio", QStringLiteral("01012024"), false);
            digitar(d, "txtDTFinal", QStringLiteral("31012024"), false);
            digitar(d, "txtComissao", QStringLiteral("2,5"), false);
            d.click(QStringLiteral("cmdOK"));
            status = d.find<QLabel>(QStringLiteral("stbStatus"))->text();
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmAjusteComissao")));
        return status;
    };
    ajustar(Dialogs::No);
    EXPECT_EQ(comissoes(), (QStringList{"1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(ajustar(Dialogs::Yes), QStringLiteral("Aguarde... Processando Pedido(2)"));
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Atenção: Confirma a Operação ?"), QStringLiteral("Concluido !!!")}));
    EXPECT_EQ(comissoes(), (QStringList{"2,5", "2,5", "1", "1", "1", "1"}));
    EXPECT_EQ(decimal(dm.CONEXAO, QStringLiteral("SELECT COMISSAO FROM PEDIDO_ITEM WHERE PEDIDO = 1")), dec("1"));

    // a salesperson that does not exist
    Dialogs::script({});
    FormDriver::onNextModal([&](FormDriver &d) {
        digitar(d, "txtVendedor", QStringLiteral("99"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtVendedor"));
    });
    AbrirFormulario(QStringLiteral("TfrmAjusteComissao"));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Registro não encontrado !!!")});
}

TEST_F(ComissoesDb, GroupCommissionsAndDiscountsWriteAllFourColumns)
{
    exec(QStringLiteral("UPDATE PRODUTO SET DESCONTO_MAXIMO = 8, COMISSAO_VAREJO = 3, DESCONTO_MAXIMO_VAREJO = 4"));
    Dialogs::script({});
    EXPECT_EQ(executar("TfrmAjusteComissaoGrupo", "txtGrupo", "2", {{"txtComissaoAtacado", "6,5"}}, "cmdOK"),
              QStringList{QStringLiteral("Concluído !")});
    EXPECT_EQ(col("COMISSAO", 1, 11), dec("6.5"));
    const std::pair<const char *, const char *> antes[] = {
        {"DESCONTO_MAXIMO", "8"}, {"COMISSAO_VAREJO", "3"}, {"DESCONTO_MAXIMO_VAREJO", "4"}};
    for (const auto &[c, v] : antes) {
        EXPECT_TRUE(col(c, 1, 11).isZero()) << c; // zeros written too
        EXPECT_EQ(col(c, 2, 11), dec(v)) << c;    // another company
        EXPECT_EQ(col(c, 1, 10), dec(v)) << c;    // another group
    }
    EXPECT_EQ(col("COMISSAO", 2, 11), dec("2"));
}

TEST_F(ComissoesDb, EachFormOpensFromItsMenuEntryCommandOrKey)
{
    const struct {
        const char *entrada;
        int tipo; // 0 menu item, 1 command
        const char *classe, *titulo;
    } casos[] = {
        {"MNUReajustedePreco", 0, "TREAJUSTE_PRECO", "REAJUSTE DE PREÇOS"},
        {"MNUReajustarMarca", 0, "TfrmReajuste_Marca", "Reajuste de Preços"},
        {"MNUReajusteGrupo", 0, "TfrmReajuste_Grupo", "Reajuste de Preços"},
        {"MNUReajusteSubgrupo", 0, "TfrmReajuste_Subgrupo", "Reajuste de Preços"},
        {"MNUReajusteGeral", 0, "TfrmReajuste_Geral", "Reajuste de Preços"},
        {"MNUImportarTabelaPreco", 0, "TfrmImportarTabelaPreco", "Importação/Exportação de dados"},
        {"MNUGrupoProdutoXGrupoTributacao", 0, "TfrmGrupoProduto", "Grupo Produto - > Grupo Tributação"},
        {"MNUCMMarcaProduto", 0, "TfrmNCMMarca", "NCM - Marcas"},
        {"MNUZerarEstoqueNegativo", 0, "TfrmZerarEstoque", "Zerar Estoque"},
        {"MNUProcessamentoEstoqueMedias", 0, "TfrmProcessamentoEstoque", "Processamento"},
        {"MNUReferenciaProduto", 0, "TfrmCorrigirEntrada", "Corrigir Cadastro de Produto"},
        {"MNUComissaoMarcas", 0, "TFrmComissaoMarca", "Comissao"},
        {"MNUComissaoGrupo", 0, "TFrmComissaoGrupo", "Comissao"},
        {"CComissoProdutos1", 0, "TFrmComissaoProdutos", "Comissão de Produtos"},
        {"MNUAjusteComissaoVendedor", 0, "TfrmAjusteComissao", "Ajuste de Comissão"},
        {"MNUAjusteComissaoGrupoProduto", 0, "TfrmAjusteComissaoGrupo", "Ajuste Comissão"},
        {"MNUReplicarProdutosMarcaClick", 1, "TfrmReplicarProdutosMarca", "Replicação de Dados "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.entrada);
        Dialogs::script({});
        QString visto, titulo;
        FormDriver::onNextModal([&](FormDriver &d) {
            visto = d.form().objectName();
            titulo = d.form().windowTitle();
        });
        EXPECT_TRUE(k.tipo == 0 ? ExecutarItemMenu(QString::fromLatin1(k.entrada))
                                : ExecutarComandoMenu(QString::fromLatin1(k.entrada)));
        EXPECT_EQ(visto, QString::fromLatin1(k.classe));
        EXPECT_EQ(titulo, QString::fromUtf8(k.titulo));
        EXPECT_FALSE(Dialogs::shownTexts().contains(QString::fromUtf8(AvisoFormularioIndisponivel)));
    }

    // the keys and buttons of the product register and search, the CMV button
    const struct {
        const char *origem, *tecla, *classe, *titulo;
    } teclas[] = {
        {"TCADProduto", "F10", "TFrmReplicarProduto", "Replicação"},
        {"TCADProduto", "F11", "TfrmReplicarProdutosMarca", "Replicação de Dados "},
        {"TCADProduto", "cmdFormacaoPreco", "TfrmCMV", "Formação de Preços"},
        {"TPESQUISA_PRODUTO", "F11", "TfrmSimulacaoPreco", "Simulação de Preços"},
        {"TPESQUISA_PRODUTO", "F10", "TREAJUSTE_PRECO", "REAJUSTE DE PREÇOS"},
        {"TREAJUSTE_PRECO", "cmdCMV", "TfrmCMV", "Formação de Preços"},
    };
    produto(dm.CONEXAO, {1, 12, 1, 1});
    for (const auto &t : teclas) {
        SCOPED_TRACE(std::string(t.origem) + " " + t.tecla);
        Dialogs::script({});
        ProdutoSelecionado = 12;
        QString visto, titulo;
        FormDriver::onNextModal([&](FormDriver &d) {
            FormDriver::onNextModal([&](FormDriver &m) {
                visto = m.form().objectName();
                titulo = m.form().windowTitle();
            });
            const QString tecla = QString::fromLatin1(t.tecla);
            // the search's keys are those of its grid
            if (QLatin1String(t.origem) == QLatin1String("TPESQUISA_PRODUTO"))
                d.focus(QStringLiteral("dbgPesquisa"));
            if (tecla == QLatin1String("F10"))
                d.key(Qt::Key_F10);
            else if (tecla == QLatin1String("F11"))
                d.key(Qt::Key_F11);
            else
                d.click(tecla);
        });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(t.origem)));
        EXPECT_EQ(visto, QString::fromLatin1(t.classe));
        EXPECT_EQ(titulo, QString::fromUtf8(t.titulo));
    }
}

} // namespace
