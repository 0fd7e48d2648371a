/*
 * Describes the search and the register of collectors as data, and leaves the running of both to
 * PesquisaBase and CadastroBase. The register opens the search through the factory in its
 * definition. What the classes add themselves is small: a bracketed prompt, an action kept enabled
 * and the company on a new record.
 */
#include "collector_forms.h"

#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

// ---- search

DefinicaoPesquisa TPESQUISA_COBRADOR::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_COBRADOR");
    d.titulo = QStringLiteral("COBRADOR");
    // Matches by the start of the name, so an empty text lists every collector that has one. There
    // is no condition on the company.
    d.sql = QStringLiteral("select * from COBRADOR Where NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("COBRADOR");
    d.campoNome = QStringLiteral("NOME");
    d.estilo = EstiloFiltro::Coletor;
    d.colunas = {{QStringLiteral("COBRADOR"), QStringLiteral("Código"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
    return d;
}

TPESQUISA_COBRADOR::TPESQUISA_COBRADOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // the typed text between brackets, after its prompt
    auto *linha = qobject_cast<QHBoxLayout *>(Box->layout()->itemAt(0)->layout());
    // The prompt is rebuilt on the base's own layout, whose first item must be a horizontal row;
    // with another layout the search keeps its standard look.
    if (!linha)
        return;
    if (auto *rotulo = qobject_cast<QLabel *>(linha->itemAt(0)->widget())) {
        rotulo->setObjectName(QStringLiteral("lblDigite"));
        rotulo->setText(QStringLiteral("DIGITE O NOME"));
    }
    auto *abre = new QLabel(QStringLiteral("["), Box);
    abre->setObjectName(QStringLiteral("lblAbre"));
    auto *fecha = new QLabel(QStringLiteral("]"), Box);
    fecha->setObjectName(QStringLiteral("lblFecha"));
    const int texto = linha->indexOf(lblPesquisa);
    // The closing bracket goes in first. With the text at index 1 it lands at 2, then the opening
    // one takes 1 and pushes both along; the other way round, it would end up before the text.
    linha->insertWidget(texto + 1, fecha);
    linha->insertWidget(texto, abre);
}

// ---- register

DefinicaoCadastro TCADCOBRADOR::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCOBRADOR");
    d.titulo = QStringLiteral("MANUTENÇÃO DE COBRADORES");
    d.tabela = QStringLiteral("COBRADOR");
    d.chave = {QStringLiteral("COBRADOR")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::MaiorMaisUm;
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("COBRADOR"), QStringLiteral("Código"), 70};
    // The code comes from the highest one plus one, so it is shown but not typed.
    codigo.somenteLeitura = true;
    d.campos = {codigo, {QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_COBRADOR>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM COBRADOR");
    return d;
}

TCADCOBRADOR::TCADCOBRADOR(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    // typing into a record on show does not start an edit
    setAutoEdit(DATASOURCE, false);
    // Action 7 is enabled again at each change of state or data, and once below for the state the
    // form starts in.
    connect(DATASOURCE, &DataSource::stateChanged, this, &TCADCOBRADOR::manterConsulta);
    connect(DATASOURCE, &DataSource::dataChanged, this, &TCADCOBRADOR::manterConsulta);
    manterConsulta();
}

void TCADCOBRADOR::manterConsulta()
{
    if (Action *a = acao(7))
        a->setEnabled(true);
}

void TCADCOBRADOR::Manutencao(ClientDataSet &dados, int tag)
{
    // The base goes first, so that whatever it does to the actions is followed by enabling number
    // 7 again; FormShow keeps the same order.
    CadastroBase::Manutencao(dados, tag);
    manterConsulta();
}

void TCADCOBRADOR::FormShow()
{
    CadastroBase::FormShow();
    manterConsulta();
}

void TCADCOBRADOR::NovoRegistro(ClientDataSet &dados)
{
    // The company is not among the boxes of the definition, so it is filled in here from the
    // working context.
    dados.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
}
