/*
 * Supplies the search window and the register window of the table SITUACAO_PEDIDO. Each is mostly
 * a definition structure, with texts, SQL, columns and callbacks, that its constructor hands to
 * the base class doing the general work. The two lead to each other: the search opens the register
 * by class name, and the register creates the search through a callback. Factories for both are
 * entered in FormRegistry under their class names.
 */
#include "order_situation_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

// ---- search

DefinicaoPesquisa TPESQUISA_SITUACAO_PEDIDO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_SITUACAO_PEDIDO");
    d.titulo = QStringLiteral("Pesquisa ");
    // the user's own pattern: "%" and "_" are wildcards, nothing is escaped
    d.sql = QStringLiteral("SELECT * FROM SITUACAO_PEDIDO WHERE DESCRICAO LIKE :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.prefixo = false;
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("Nenhum registro selecionado !");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Situação"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADSITUACAOPEDIDO")); };
    return d;
}

// definicao() is static because it is called while the base class is still to be constructed.
TPESQUISA_SITUACAO_PEDIDO::TPESQUISA_SITUACAO_PEDIDO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_SITUACAO_PEDIDO::FormKeyDown(QKeyEvent *e)
{
    // Qt has separate codes for the main Return key and the Enter key of the keypad.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter searches only while the text box has the focus; anywhere else it goes on to the base
    // class.
    if (enter && focusWidget() == txtPesquisa) {
        Pesquisar(textoPesquisa());
        // With no rows found the focus stays in the text, ready for another pattern.
        if (!PESQUISA.IsEmpty())
            dbgPesquisa->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        Pesquisar(textoPesquisa());
        // findChild returns null when no label has this name, hence the test before its text is
        // changed.
        if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
            l->setText(l->text().replace(QStringLiteral(" Registro(s) "), QStringLiteral(" REGISTRO(S) ")));
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TCADSITUACAOPEDIDO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADSITUACAOPEDIDO");
    d.titulo = QStringLiteral("Manutenção Situação Pedido");
    d.tabela = QStringLiteral("SITUACAO_PEDIDO");
    d.chave = {QStringLiteral("CODIGO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.enterCarregaCodigo = true;
    // Each call makes a new window, and the unique_ptr hands its ownership to the caller.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_SITUACAO_PEDIDO>(); };
    d.tituloListagem = QStringLiteral("Listagem Situação de Pedido");
    d.sqlListagem = QStringLiteral("SELECT CODIGO,DESCRICAO FROM SITUACAO_PEDIDO ORDER BY DESCRICAO");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    return d;
}

TCADSITUACAOPEDIDO::TCADSITUACAOPEDIDO(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    // Set in both constructors, so the form behaves alike on its own data and on a data set passed
    // in.
    setAutoEdit(DATASOURCE, false);
}

TCADSITUACAOPEDIDO::TCADSITUACAOPEDIDO(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    setAutoEdit(DATASOURCE, false);
}

void TCADSITUACAOPEDIDO::PrepararListagem(ListagemCadastro &l)
{
    // The heading has 19 characters, so 76 blanks are added to reach 95.
    l.Colunas = QStringLiteral("CODIGO    DESCRICAO").leftJustified(95);
}

[[gnu::cold]] void RegistrarFormulariosSituacaoPedido()
{
    FormRegistry::registrar(QStringLiteral("TCADSITUACAOPEDIDO"), []() -> Form * {
        // The module is tested each time a form is created, not at registration, so registering
        // may come before the module exists. Without it the form is built by the constructor that
        // takes no data set.
        if (DMFaturamento)
            return new TCADSITUACAOPEDIDO(DMFaturamento->SQL_SITUACAO, DMFaturamento->SITUACAO);
        return new TCADSITUACAOPEDIDO;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_SITUACAO_PEDIDO"), [] { return new TPESQUISA_SITUACAO_PEDIDO; });
}
