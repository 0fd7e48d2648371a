/*
 * Maintains the printers' register with its rate lines, and offers a search window over the active
 * printers. TCADECF describes its fields, searches and listing in definicao() and leaves loading
 * and saving to its base classes, adding defaults for a new printer and the keys of the rate grid.
 * The printer and rate datasets belong to the shared billing module, which must exist before the
 * form is created. The search window hands its choice back through two globals, so a caller clears
 * ECFSelecionado, shows the window and then tests it. The last function registers the forms by
 * name.
 */
#include "ecf_register.h"

#include "ecf_data_module.h"
#include "ecf_import_form.h"
#include "reduction_entry.h"

#include "core/access/form_launcher.h"
#include "core/access/register_lookup.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// The printer chosen in TPESQUISA_CUPOM, 0 for none. "Sair" leaves it untouched, so it must be
// cleared before the window is shown.
int ECFSelecionado = 0;
// The chosen printer's CUPOM value, set together with ECFSelecionado; an empty column gives 0.
double CupomSelecionado = 0;

namespace {

// Control and column names are plain ASCII, while the label may carry accents and is therefore
// decoded as UTF-8.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura)
{
    return {QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura};
}

// Takes and returns the field by value, so it can be wrapped around the other field helpers inside
// the list in definicao().
CampoCadastro noGrupo(CampoCadastro c, const char *grupo)
{
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

// letras is how much of the item makes up the stored value: with 1, "SIM" stands for the "S" that
// Manutencao sets and the search window filters on, and "NÃO" for "N". "COM1" needs 4 to be kept
// whole.
CampoCadastro lista(CampoCadastro c, QStringList itens, int letras)
{
    c.itens = std::move(itens);
    c.tamanhoValor = letras;
    c.maiusculas = false;
    return c;
}

// Ties a control to its search form and its column for F1. Control and column names must match
// those in definicao(), where the same fields are wrapped in ComBusca; a renamed field has to
// change in both places.
const BuscaCampo kBuscas[] = {{"dbCodModelo", "TPESQUISA_MODELO", "COD_MOD", true},
                              {"dbTransacao", "TPESQUISA_TRANSACAO", "TRANSACAO", true},
                              {"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
                              {"dbContaDebito", "TPESQUISA_PLANO_CONTAS", "CONTA_DEBITO", true},
                              {"dbContaCredito", "TPESQUISA_PLANO_CONTAS", "CONTA_CREDITO", true}};

// the printers' listing names the company by its code too
class ListagemECF : public ListagemCadastro
{
protected:
    // Takes the standard heading and changes only the form of the company's name, so later changes
    // to the standard heading reach this listing too.
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        c.formaEmpresa = FormaEmpresa::ComCodigo;
        return c;
    }
};

// Gives the shared billing module or throws. The TCADECF constructor calls it in its initialiser
// list, so without the module the form fails before its base is built rather than through a null
// pointer.
TDMFaturamento &faturamento()
{
    if (!DMFaturamento)
        throw std::logic_error("o módulo de faturamento não foi criado");
    return *DMFaturamento;
}

} // namespace

// ---------------------------------------------------------------- TPESQUISA_CUPOM

TPESQUISA_CUPOM::TPESQUISA_CUPOM(QWidget *parent)
    : Form(parent), SQL_CUPOM(&VIVudorov->CONEXAO), DSP_CUPOM(&SQL_CUPOM), CUPOM(&DSP_CUPOM)
{
    setObjectName(QStringLiteral("TPESQUISA_CUPOM"));
    setCaption(QStringLiteral("PESQUISA CUPOM FISCAL"));
    setKeyPreview(true);
    // Only active printers are offered here, while the register's own listing prints inactive ones
    // as well.
    SQL_CUPOM.setSQL(QStringLiteral("SELECT * FROM ECF WHERE EMPRESA = :EMPRESA AND ATIVA = 'S' ORDER BY ECF"));
    CUPOM.Name = QStringLiteral("CUPOM");
    DS_CUPOM = new DataSource(&CUPOM, this);
    auto *v = new QVBoxLayout(this);
    dbgCupom = new DBGrid(QStringLiteral("dbgCupom"), DS_CUPOM, this);
    // The grid only chooses a row, so a double click can mean OK instead of opening a cell.
    dbgCupom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCupom->setColumns({{QStringLiteral("ECF"), QStringLiteral("ECF"), 60},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 340},
                          {QStringLiteral("CUPOM"), QStringLiteral("Próximo Cupom"), 110}});
    connect(dbgCupom, &QAbstractItemView::doubleClicked, this, [this] { cmdOKClick(); });
    v->addWidget(dbgCupom, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { cmdSairClick(); });
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    v->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    v->addWidget(SB);
    resize(560, 380);
}

void TPESQUISA_CUPOM::FormShow()
{
    // The query runs at each show with the company current at that moment, so a reopened window
    // sees changes made in between.
    AbrirConsulta(SQL_CUPOM, CUPOM, {EmpresaAtual});
    SB->showMessage(QString::number(CUPOM.RecordCount()) + QStringLiteral(" Registro(s) "));
    dbgCupom->setFocus();
}

void TPESQUISA_CUPOM::cmdOKClick()
{
    // With an empty list the globals keep their values and the window still ends with mrOk. A
    // caller therefore has to look at ECFSelecionado and not at the modal result.
    if (CUPOM.Active() && !CUPOM.IsEmpty()) {
        ECFSelecionado = CUPOM.FieldByName(QStringLiteral("ECF")).AsInteger();
        const Field &cupom = CUPOM.FieldByName(QStringLiteral("CUPOM"));
        // A printer without a next receipt number gives 0 instead of a conversion of null.
        CupomSelecionado = cupom.IsNull() ? 0 : cupom.AsFloat();
    }
    setModalResult(mrOk);
}

// Ends without touching the globals, unlike Escape on the grid, which sets both to 0.
void TPESQUISA_CUPOM::cmdSairClick() { setModalResult(mrCancel); }

// Enter and Escape have a meaning of their own only while the grid has the focus; on the buttons
// they go to the base form.
bool TPESQUISA_CUPOM::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == dbgCupom) {
        if (TeclaEnter(e)) {
            cmdOKClick();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            ECFSelecionado = 0;
            CupomSelecionado = 0;
            setModalResult(mrCancel);
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- TCADECF

DefinicaoCadastro TCADECF::definicao()
{
    // Called in the constructor's initialiser list, before the base exists, so it must not depend
    // on any state of the form.
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADECF");
    d.titulo = QStringLiteral("MANUTENÇÃO");
    d.tabela = QStringLiteral("ECF");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("ECF")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    // A function and not a value, so the company is read when the key is needed. It supplies
    // EMPRESA, the first part of the key; ECF completes it.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    // Read-only but with a search: the user changes the model code through F1 and not by typing.
    CampoCadastro modelo = ComBusca(SoLeitura(campo("dbCodModelo", "COD_MOD", "Código Modelo", 60)));
    // The control names here are used again by kBuscas, focoNovo and the focus call in Manutencao.
    // Fields given the same group name, such as "Último fechamento", belong together on the form.
    d.campos = {
        NaoNegativo(campo("dbCodigo", "ECF", "Máquina", 60)),
        campo("dbDescricao", "DESCRICAO", "Descrição", 360),
        NaoNegativo(campo("dbCupom", "CUPOM", "Próximo cupom", 100)),
        modelo,
        campo("dbModelo", "ECF_MOD", "Modelo", 160),
        campo("dbFabricacao", "ECF_FAB", "Fabricação", 160),
        NaoNegativo(campo("dbCaixa", "ECF_CX", "Número do caixa", 60)),
        ComBusca(NaoNegativo(campo("dbTransacao", "TRANSACAO", "Transação", 60))),
        ComBusca(NaoNegativo(campo("dbCliente", "CLIENTE", "Cliente", 80))),
        lista(campo("cbAtiva", "ATIVA", "Ativa", 70), {QStringLiteral("SIM"), QStringLiteral("NÃO")}, 1),
        noGrupo(NaoNegativo(campo("dbReducaoZ", "REDUCAO_Z", "Redução Z", 70)), "Último fechamento"),
        noGrupo(campo("dbDataZ", "DATAZ", "Data", 90), "Último fechamento"),
        noGrupo(campo("dbGT", "GT", "GT", 130), "Último fechamento"),
        noGrupo(NaoNegativo(campo("dbReinicio", "REINICIO", "Reinício", 60)), "Último fechamento"),
        noGrupo(NaoNegativo(campo("dbUltimoCupom", "ULTIMO_CUPOM", "Último cupom", 80)), "Último fechamento"),
        noGrupo(lista(campo("cbPorta", "ECF_PORTA", "Porta", 80),
                      {QString(), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                       QStringLiteral("COM4")},
                      4),
                "Comunicação"),
        noGrupo(lista(campo("cbModeloECF", "ECF_MODELO", "Modelo", 200),
                      {QStringLiteral("00 - Nenhuma"), QStringLiteral("01 - Daruma"), QStringLiteral("02 - Bematech"),
                       QStringLiteral("05 - Yanco"), QStringLiteral("04 - Urano Fit Logger"),
                       QStringLiteral("06 - Bematech MP2100")},
                      30),
                "Comunicação"),
        noGrupo(campo("dbNumSerie", "NUM_SERIE", "Número de série", 160), "Comunicação"),
        noGrupo(lista(campo("cbContabilizar", "CONTABILIZAR", "Contabilizar", 70),
                      {QStringLiteral("SIM"), QStringLiteral("NÃO")}, 1),
                "Contabilidade"),
        noGrupo(ComBusca(NaoNegativo(campo("dbContaDebito", "CONTA_DEBITO", "Conta débito", 80))), "Contabilidade"),
        noGrupo(ComBusca(NaoNegativo(campo("dbContaCredito", "CONTA_CREDITO", "Conta crédito", 80))), "Contabilidade"),
        PainelProprio(QStringLiteral("pnlAliquota")),
    };
    // Fields are reached by position counted from 0: 3 is dbCodModelo, 11 dbDataZ and 12 dbGT. A
    // field inserted or removed before them shifts these numbers, and the hint and masks would
    // land on the wrong controls.
    d.campos[3].dica = QStringLiteral("Pressione [F1]");
    d.campos[12].mascara.clear();
    // back() is the rates panel, which must stay last in the list for these two settings to apply
    // to it.
    d.campos.back().novaColuna = true;
    d.campos.back().preenche = true;
    d.campos[11].mascara = QStringLiteral("!99/99/9900;1;_");
    d.focoNovo = QStringLiteral("dbDescricao");
    d.tituloListagem = QStringLiteral("LISTAGEM DE ECF");
    // The parameter is filled in PrepararListagem; a parameter added here needs its value there.
    d.sqlListagem = QStringLiteral("SELECT * FROM ECF WHERE EMPRESA = :EMPRESA ORDER BY ECF");
    d.limiteListagem = 60;
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};
    // Names MAQUINA, where the reductions are kept, as a table whose ECF column refers to a
    // printer.
    d.usos = {UsadoEm(QStringLiteral("MAQUINA"), QStringLiteral("ECF"), QStringLiteral("reduções Z"), true)};
    return d;
}

TCADECF::TCADECF(QWidget *parent)
    : CadastroComLinhas(definicao(), faturamento().SQL_ECF, faturamento().ECF,
                        {&faturamento().SQL_ECF_ALIQUOTA, &faturamento().ECF_ALIQUOTA, QStringLiteral("ECF"),
                         QStringLiteral("Alíquota recusada"),
                         {QStringLiteral("DELETE FROM ECF_ALIQUOTA WHERE EMPRESA = :EMPRESA AND ECF = :CODIGO")}},
                        parent)
{
    // The same dataset was handed to the base as the form's lines, so what is typed in the grid is
    // what the base handles as the printer's rates.
    ClientDataSet &aliquotas = faturamento().ECF_ALIQUOTA;
    auto *fonte = new DataSource(&aliquotas, this);
    fonte->setObjectName(QStringLiteral("DS_ALIQUOTA"));
    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"), true, 70},
                                            {QStringLiteral("CODIGO"), QStringLiteral("Código"), true, 60},
                                            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), false, 220},
                                            {QStringLiteral("MEMORIA_ECF"), QStringLiteral("INTERNA"), true, 70}});
    // Asked each time and not fixed at creation, so the cells follow the register in and out of
    // editing.
    modelo->podeEditar = [this] { return editando(); };
    dbgAliquota = new GradeEditavel(modelo, fonte, this);
    dbgAliquota->setObjectName(QStringLiteral("dbgAliquota"));
    dbgAliquota->setToolTip(QStringLiteral("Pressione <Insert> para Incluir - <Delete> Para Excluir"));
    dbgAliquota->OnEnter = [this](const QString &coluna) {
        static const QStringList ordem = {QStringLiteral("ALIQUOTA"), QStringLiteral("CODIGO"),
                                          QStringLiteral("MEMORIA_ECF")};
        // Enter goes round ALIQUOTA, CODIGO and MEMORIA_ECF: from index 2, (2 + 1) % 3 returns to
        // 0. A column not in the list, such as DESCRICAO, has index -1 and so also leads to
        // ALIQUOTA.
        dbgAliquota->focarCampo(ordem[(ordem.indexOf(coluna) + 1) % ordem.size()]);
    };
    auto *painel = new QWidget(this);
    auto *v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(dbgAliquota, 1);
    auto *nota = new QLabel(QStringLiteral("*Informação {Interna} Veja relatório leitura X"), painel);
    nota->setObjectName(QStringLiteral("lblInterna"));
    v->addWidget(nota);
    // The name must be the one given to PainelProprio in definicao(), which reserves the place for
    // this grid and its note.
    ColocarNoPainel(QStringLiteral("pnlAliquota"), painel);
}

void TCADECF::Manutencao(ClientDataSet &dados, int tag)
{
    // The base acts first because the test below reads the state it leaves. The defaults are set
    // only on a record in Insert, so an existing printer's closing data is never overwritten by
    // them.
    CadastroComLinhas::Manutencao(dados, tag);
    if (tag == 2 && dados.State() == DataSetState::Insert) {
        dados.FieldByName(QStringLiteral("ATIVA")).setAsString(QStringLiteral("S"));
        dados.FieldByName(QStringLiteral("COD_MOD")).setAsInteger(4);
        dados.FieldByName(QStringLiteral("DATAZ")).setAsDate(QDate::currentDate());
        dados.FieldByName(QStringLiteral("REDUCAO_Z")).setAsInteger(0);
        dados.FieldByName(QStringLiteral("REINICIO")).setAsInteger(0);
        // With "N" a new printer starts without accounting postings until the user chooses "SIM".
        dados.FieldByName(QStringLiteral("CONTABILIZAR")).setAsString(QStringLiteral("N"));
        abrirLinhas(); // a new printer has no rates yet
        focar(QStringLiteral("dbDescricao"));
    }
}

void TCADECF::AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo)
{
    // MODELO has no control on the form and is filled from COD_MOD at each save, so the two
    // columns hold the same code. The control named dbModelo edits ECF_MOD, a different column.
    dados.FieldByName(QStringLiteral("MODELO")).setValue(dados.FieldByName(QStringLiteral("COD_MOD")).Value());
    CadastroBase::AntesDeGravar(conexao, dados, inserindo);
}

// Adds a rate line for the printer on show. It only changes the dataset in memory; the line is
// written when the register is saved.
void TCADECF::IncluirAliquota()
{
    ClientDataSet &aliquotas = faturamento().ECF_ALIQUOTA;
    if (!aliquotas.Active())
        abrirLinhas();
    // The line being typed is posted first, before Last moves the cursor away from it.
    if (aliquotas.State() == DataSetState::Edit || aliquotas.State() == DataSetState::Insert)
        aliquotas.Post();
    aliquotas.Last();
    aliquotas.Append();
    // The key columns are not shown in the grid, so they are filled here; ECF comes from the
    // record being edited and ties the line to that printer.
    aliquotas.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    aliquotas.FieldByName(QStringLiteral("ECF")).setValue(Dados().FieldByName(QStringLiteral("ECF")).Value());
    dbgAliquota->focarCampo(QStringLiteral("ALIQUOTA"));
}

bool TCADECF::FormKeyDown(QKeyEvent *e)
{
    // The focus may be on the grid itself or on a widget inside it, such as an open cell editor,
    // so both are tested.
    if (focusWidget() == dbgAliquota || (focusWidget() && dbgAliquota->isAncestorOf(focusWidget()))) {
        // While a cell is open, Insert and Delete belong to its text and must not add or remove a
        // line; outside editing the lines stay as they are.
        if (dbgAliquota->editandoCelula() || !editando())
            return false;
        if (e->key() == Qt::Key_Insert) {
            IncluirAliquota();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            // removed at once, written with the next save
            ClientDataSet &aliquotas = faturamento().ECF_ALIQUOTA;
            if (aliquotas.Active() && !aliquotas.IsEmpty())
                aliquotas.Delete();
            return true;
        }
        // With the focus in the grid, no other key reaches the F1 search or the base handler
        // below.
        return false;
    }
    // F1 counts as handled even outside editing, when no search opens.
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscas);
        return true;
    }
    return CadastroComLinhas::FormKeyDown(e);
}

void TCADECF::AbrirPesquisa()
{
    // Cleared first because "Sair", or OK on an empty list, leaves the old value, and the printer
    // chosen last time would be loaded again.
    ECFSelecionado = 0;
    TPESQUISA_CUPOM pesquisa;
    // The window flags are passed again with Qt::Dialog because setParent would otherwise embed
    // the form in this one as a child widget. The window is local and is destroyed on return,
    // before its parent.
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    pesquisa.ShowModal();
    activateWindow();
    // Without a choice the record on show stays as it is.
    if (ECFSelecionado >= 1)
        Carregar(ECFSelecionado);
}

std::unique_ptr<ListagemCadastro> TCADECF::NovaListagem() { return std::make_unique<ListagemECF>(); }

void TCADECF::PrepararListagem(ListagemCadastro &l)
{
    // The heading is one fixed text, so its spacing has to follow the positions given below: ECF
    // begins at column 1 and DESCRICAO at column 11 in both.
    l.Colunas = QStringLiteral("ECF       DESCRICAO                                    PROXIMO CUPOM");
    l.ParametrosSQL = {{QStringLiteral("EMPRESA"), EmpresaAtual}};
    l.ColunasDetalhe = {ColunaRelatorio::texto(QStringLiteral("ECF"), 1),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11, 50),
                        ColunaRelatorio::valor(QStringLiteral("CUPOM"), 65, QStringLiteral("0"))};
}

// Forms are opened by these names, as the import dialog does with "TCADECF", so a name changed
// here must change with its callers. The cold attribute tells the compiler that the function
// rarely runs.
[[gnu::cold]] void RegistrarFormulariosECF()
{
    FormRegistry::registrar(QStringLiteral("TCADECF"), [] { return new TCADECF; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_CUPOM"), [] { return new TPESQUISA_CUPOM; });
    RegistrarLancamentoCupom();
    RegistrarImportacaoECF();
}
