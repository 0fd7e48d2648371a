#include "price_table_forms.h"

#include "core/access/form_launcher.h"
#include "core/forms/search_sql.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

QString PadraoDoUsuario(const QString &texto)
{
    return QString(texto).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

// ---- search

DefinicaoPesquisa TPESQUISA_TABELA_PRECOS::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_TABELA_PRECOS");
    d.titulo = QStringLiteral("Tabela Preços ");
    d.sql = QStringLiteral("SELECT * FROM TABELA_PRECO WHERE EMPRESA = :EMPRESA AND DESCRICAO LIKE :DESCRICAO "
                           "ESCAPE '\\' ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("TABELA");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.prefixo = false;
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("Nenhum registro selecionado !");
    d.colunas = {{QStringLiteral("TABELA"), QStringLiteral("Tabela"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360},
                 {QStringLiteral("INDEXADOR"), QStringLiteral("Indexador Preço"), 110}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TfrmCadTabelaPreco")); };
    return d;
}

TPESQUISA_TABELA_PRECOS::TPESQUISA_TABELA_PRECOS(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_TABELA_PRECOS::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtPesquisa) {
        Pesquisar(EscaparLike(textoPesquisa()) + QLatin1Char('%'));
        if (!PESQUISA.IsEmpty())
            dbgPesquisa->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        Pesquisar(PadraoDoUsuario(textoPesquisa()));
        if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
            l->setText(l->text().replace(QStringLiteral(" Registro(s) "), QStringLiteral(" REGISTRO(S) ")));
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TfrmCadTabelaPreco::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadTabelaPreco");
    d.titulo = QStringLiteral("Cadastro Tabela de Preços");
    d.tabela = QStringLiteral("TABELA_PRECO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("TABELA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    CampoCadastro indexador{QStringLiteral("dbIndexador"), QStringLiteral("INDEXADOR"), QStringLiteral("Indexador Preço"), 100};
    indexador.maiusculas = false;
    indexador.nota = QStringLiteral("%");
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("TABELA"), QStringLiteral("Tabela"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420},
                indexador};
    d.enterCarregaCodigo = true;
    d.pesquisa = [] { return std::make_unique<TPESQUISA_TABELA_PRECOS>(); };
    d.tituloListagem = QStringLiteral("Listagem de Tabela de Preços");
    d.sqlListagem = QStringLiteral(
        "SELECT TABELA,DESCRICAO,INDEXADOR FROM TABELA_PRECO WHERE EMPRESA = :EMPRESA ORDER BY DESCRICAO");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    return d;
}

TfrmCadTabelaPreco::TfrmCadTabelaPreco(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    setAutoEdit(DATASOURCE, false);
}

TfrmCadTabelaPreco::TfrmCadTabelaPreco(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
    setAutoEdit(DATASOURCE, false);
}

void TfrmCadTabelaPreco::FormShow()
{
    CadastroBase::FormShow();
    Carregar(1);
}

void TfrmCadTabelaPreco::PrepararListagem(ListagemCadastro &l)
{
    // the company's legal name heads this list
    l.contexto.EmpresaFantasia = EmpresaRazao;
    l.ParametrosSQL.insert(QStringLiteral("EMPRESA"), EmpresaAtual);
    l.Colunas = QStringLiteral("Tabela    Descrição                                              Indexador");
    l.ColunasDetalhe = {ColunaRelatorio::texto(QStringLiteral("TABELA"), 1),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11),
                        ColunaRelatorio::valor(QStringLiteral("INDEXADOR"), 60, QStringLiteral("###,##0.00"))};
}

[[gnu::cold]] void RegistrarFormulariosTabelaPreco()
{
    FormRegistry::registrar(QStringLiteral("TfrmCadTabelaPreco"), []() -> Form * {
        if (DMFaturamento)
            return new TfrmCadTabelaPreco(DMFaturamento->SQL_TABELA, DMFaturamento->TABELA);
        return new TfrmCadTabelaPreco;
    });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_TABELA_PRECOS"), [] { return new TPESQUISA_TABELA_PRECOS; });
}
