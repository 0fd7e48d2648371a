/*
 * Describes the segment search and the segment register as definitions that their base forms turn
 * into working windows. The two refer to each other: the search opens the register by its class
 * name, and the register creates the search through a factory. The register works on the main data
 * module's dataset and adds one rule of its own, that an existing segment keeps its code.
 */
#include "segment_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <stdexcept>

namespace {

// Called in the register's initializer list, so a missing data module raises this error before the
// base form is built.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_SEGMENTO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_SEGMENTO");
    d.titulo = QStringLiteral("Pesquisa ");
    // the description is only ever bound empty: every segment
    d.sql = QStringLiteral(
        "SELECT * FROM CLIENTE_SEGMENTO WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("SEGMENTO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("Nenhum registro selecionado !");
    d.reabreListaInteira = true;
    d.colunas = {{QStringLiteral("SEGMENTO"), QStringLiteral("Código"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Segmento"), 420}};
    // The register is opened through the launcher by name, so this text must stay equal to the
    // name it is launched under.
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADCliente_SEGMENTO")); };
    return d;
}

TPESQUISA_SEGMENTO::TPESQUISA_SEGMENTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---- register

DefinicaoCadastro TCADCliente_SEGMENTO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCliente_SEGMENTO");
    d.titulo = QStringLiteral("Segmento");
    d.tabela = QStringLiteral("CLIENTE_SEGMENTO");
    d.chave = {QStringLiteral("SEGMENTO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("SEGMENTO"), QStringLiteral("Segmento"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.enterCarregaCodigo = true;
    d.pesquisa = [] { return std::make_unique<TPESQUISA_SEGMENTO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE SEGMENTO");
    d.sqlListagem = QStringLiteral("SELECT SEGMENTO AS CODIGO,DESCRICAO FROM CLIENTE_SEGMENTO ORDER BY DESCRICAO");
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    return d;
}

// Query and dataset belong to the main data module, not to this form, so what is loaded or edited
// here is the shared data.
TCADCliente_SEGMENTO::TCADCliente_SEGMENTO(QWidget *parent)
    : CadastroBase(definicao(), dm().SQL_SEGMENTO, dm().SEGMENTO, parent)
{
    // typing into a record on show does not start an edit
    setAutoEdit(DATASOURCE, false);
}

// Returning false refuses the record. With segment 5 being altered and 8 typed as its code, the
// user gets the warning and the change is turned down.
bool TCADCliente_SEGMENTO::Validar()
{
    ClientDataSet &ds = Dados();
    // Only an existing record has a stored code to protect; a new one passes whatever its code.
    if (ds.State() != DataSetState::Edit)
        return true;
    Field &codigo = ds.FieldByName(QStringLiteral("SEGMENTO"));
    if (codigo.Value() == codigo.OldValue())
        return true;
    Dialogs::Warning(QStringLiteral("O código do segmento não pode ser alterado !"));
    return false;
}
