/*
 * Supplies three pick lists, each as a description (statement, key column, name column, grid
 * columns) that the constructor hands to the common search base, which does the rest. The company
 * search adds address labels that follow the current row and treats Esc in its own way. The other
 * two differ only in table, key, order and columns, so one helper builds both descriptions.
 */
#include "company_search.h"

#include "core/ui/db_controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>

// ---- companies

DefinicaoPesquisa TPESQUISA_EMPRESA::definicao()
{
    // The LEFT JOIN keeps a company whose city is missing or unknown; an inner join would drop it
    // from the list. A null ATIVA counts as active and needs its own test, since a comparison with
    // null is never true in SQL.
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_EMPRESA");
    d.titulo = QStringLiteral("EMPRESAS");
    // the companies not made inactive ("N"), with the name of their city;
    // the companies are the installation's own, every one is listed
    d.sql = QStringLiteral(
        "SELECT E.EMPRESA, E.FANTASIA, E.RAZAO, E.ENDERECO, E.BAIRRO, C.DESCRICAO AS NOME_CIDADE, E.CNPJ, "
        "E.INSCRICAO, E.SUFRAMA, E.FONE, E.FAX FROM EMPRESA E LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE "
        "WHERE (E.ATIVA IS NULL OR E.ATIVA <> 'N') AND E.FANTASIA STARTING WITH :FANTASIA ORDER BY E.FANTASIA");
    d.campoChave = QStringLiteral("EMPRESA");
    d.campoNome = QStringLiteral("FANTASIA");
    d.enviaReturn = false;
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70},
                 {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 260},
                 {QStringLiteral("RAZAO"), QStringLiteral("Razão Social"), 300}};
    d.largura = 700;
    return d;
}

// definicao() can be called here, before the base exists, because it is static and touches no
// member.
TPESQUISA_EMPRESA::TPESQUISA_EMPRESA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    auto *linhas = new QFormLayout;
    // Makes one caption and value pair. DataSource_ and Box come from the base, whose constructor
    // has already run, and each label is bound to a column of the search statement, so a column
    // renamed there must be renamed here.
    auto campo = [&](const char *nome, const char *coluna, const QString &rotulo) {
        auto *t = new DBText(QString::fromLatin1(nome), DataSource_, QString::fromLatin1(coluna), Box);
        t->setFrameShape(QFrame::StyledPanel);
        linhas->addRow(rotulo, t);
        return t;
    };
    lblEndereco = campo("lblEndereco", "ENDERECO", QStringLiteral("Endereço"));
    lblBairro = campo("lblBairro", "BAIRRO", QStringLiteral("Bairro"));
    lblCidade = campo("lblCidade", "NOME_CIDADE", QStringLiteral("Cidade"));
    // The rows go below what the base has placed in Box; addLayout takes ownership of the form
    // layout.
    if (auto *v = qobject_cast<QBoxLayout *>(Box->layout()))
        v->addLayout(linhas);
}

bool TPESQUISA_EMPRESA::FormKeyDown(QKeyEvent *e)
{
    // Handled ahead of the base, so whatever the base does on Esc does not run; true reports the
    // key as used.
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- CNAE and legal nature: every row on show, the typed text a prefix of
// the description, Esc answers nothing picked

namespace {

// Table and order column are put into the text because identifiers cannot be bound; only the typed
// prefix is a parameter. For the CNAE search this gives SELECT * FROM CNAE WHERE DESCRICAO
// STARTING WITH :DESCRICAO ORDER BY DESCRICAO. The char arguments are read as Latin-1, so accented
// text belongs in the column list, which uses QStringLiteral.
DefinicaoPesquisa pesquisaDescricao(const char *classe, const char *titulo, const char *tabela, const char *chave,
                                    const char *ordem, std::vector<GridColumn> colunas)
{
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = QString::fromLatin1(titulo);
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY %2")
                .arg(QLatin1String(tabela), QLatin1String(ordem));
    d.campoChave = QString::fromLatin1(chave);
    d.campoNome = QStringLiteral("DESCRICAO");
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = std::move(colunas);
    d.largura = 680;
    return d;
}

} // namespace

DefinicaoPesquisa TPESQUISA_CNAE::definicao()
{
    return pesquisaDescricao("TPESQUISA_CNAE", "PESQUISA CNAE", "CNAE", "CNAE", "DESCRICAO",
                             {{QStringLiteral("CNAE"), QStringLiteral("CNAE"), 90},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 480}});
}

TPESQUISA_CNAE::TPESQUISA_CNAE(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// Listed by code, although the typed text is still matched against the description.
DefinicaoPesquisa TPESQUISA_NATUREZA_JURIDICA::definicao()
{
    return pesquisaDescricao("TPESQUISA_NATUREZA_JURIDICA", "NATUREZA JURIDICA", "NATUREZA_JURIDICA", "CODIGO", "CODIGO",
                             {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80},
                              {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420},
                              {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 60}});
}

TPESQUISA_NATUREZA_JURIDICA::TPESQUISA_NATUREZA_JURIDICA(QWidget *parent)
    : PesquisaBase(definicao(), nullptr, parent)
{
}
