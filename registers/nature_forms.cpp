/*
 * Builds the search and register declarations shared by natures tables, with the caller supplying
 * class, titles and table name. The register declaration comes without fields or a search, which
 * the concrete register has to add.
 */
#include "nature_forms.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>

DefinicaoPesquisa DefinicaoPesquisaNaturezas(const QString &classe, const QString &titulo, const QString &tabela)
{
    DefinicaoPesquisa d;
    d.classe = classe;
    d.titulo = titulo;
    // The table name is joined into the text because SQL parameters can carry values but not
    // identifiers, so tabela must be a table name fixed by the program.
    d.sql = QStringLiteral("SELECT NATUREZA, DESCRICAO FROM ") + tabela +
            QStringLiteral(" WHERE EMPRESA = :EMPRESA AND DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("NATUREZA");
    d.campoNome = QStringLiteral("DESCRICAO");
    // EmpresaAtual is read when the function is called, not when the definition is built, so a
    // change of company is followed.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = {{QStringLiteral("NATUREZA"), QStringLiteral("Código"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    return d;
}

PesquisaNaturezas::PesquisaNaturezas(DefinicaoPesquisa def, QWidget *parent) : PesquisaBase(std::move(def), nullptr, parent)
{
}

bool PesquisaNaturezas::FormKeyDown(QKeyEvent *e)
{
    // The notice does not consume the key: Esc still goes on to the base.
    if (e->key() == Qt::Key_Escape)
        Dialogs::Information(QStringLiteral("Selecione a Natureza de Operação !!!"));
    return PesquisaBase::FormKeyDown(e);
}

DefinicaoCadastro DefinicaoCadastroNaturezas(const QString &classe, const QString &titulo, const QString &tabela,
                                             const QString &tituloListagem, const QString &avisoSair)
{
    DefinicaoCadastro d;
    d.classe = classe;
    d.titulo = titulo;
    d.tabela = tabela;
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NATUREZA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    // Supplies the leading part of the key, so its values must follow the order of chave: EMPRESA
    // first, with NATUREZA left to the numbering.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    d.avisoSair = avisoSair;
    d.tituloListagem = tituloListagem;
    d.sqlListagem = QStringLiteral("SELECT NATUREZA,DESCRICAO FROM ") + tabela + QStringLiteral(" ORDER BY DESCRICAO");
    return d;
}

void PadroesNovaNatureza(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("EXTRATO")).setAsString(QStringLiteral("S"));
    dados.FieldByName(QStringLiteral("TIPO_VENDA")).setAsString(QStringLiteral("V"));
    dados.FieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("1"));
}
