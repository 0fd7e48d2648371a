/*
 * Screen for entering, saving, deleting and printing a collection bordereau, with header fields
 * bound to the module's BORDERO dataset and a grid bound to ITEM. Abrir loads a number into both
 * datasets and then refreshes totals, buttons and edit state; number 0 stands for no bordereau
 * open. Edits stay in the datasets until Grava hands them to the module and reopens the saved
 * number. Other forms are reached through shared variables: ClienteSelecionado or FaturaReceber is
 * filled before AbrirFormulario, and a search's answer is read after it returns.
 */
#include "bordereau_form.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/text_routines.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QSysInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{


// Framed, right-aligned label for a figure under the name `nome`. The parent passed in owns it, so
// callers keep a plain pointer and do not delete it.
QLabel *painel(const char *nome, QWidget *pai, int largura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The one description of the header fields. The constructor builds the controls from it and
// CampoDaColuna searches it to get from a column to its control, so a field added here is known to
// both.
std::vector<CampoCadastro> camposCabecalho()
{
    CampoCadastro cobrador{QStringLiteral("dbCobrador"), QStringLiteral("COBRADOR"), QStringLiteral("Cobrador"), 80};
    cobrador.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro historico{QStringLiteral("dbHistorico"), QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), 480};
    CampoCadastro anotacao{QStringLiteral("dbAnotacao"), QStringLiteral("ANOTACAO"), QStringLiteral("Anotação"), 480};
    // The note is free text: three lines high and kept in the case it was typed. ImprimirBordero
    // later prints it line by line.
    anotacao.linhas = 3;
    anotacao.maiusculas = false;
    CampoCadastro usuario{QStringLiteral("dbUsuario"), QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 140};
    CampoCadastro terminal{QStringLiteral("dbTerminal"), QStringLiteral("TERMINAL"), QStringLiteral("Terminal"), 140};
    CampoCadastro data{QStringLiteral("dbEmissao"), QStringLiteral("EMISSAO"), QStringLiteral("Data"), 90};
    data.novaColuna = true;
    CampoCadastro hora{QStringLiteral("dbHora"), QStringLiteral("HORA"), QStringLiteral("Hora"), 70};
    // The order of this list is the order handed to MontarCampos. The pnlCobrador entry has no
    // column of its own; it reserves the place where the constructor puts the collector's name.
    // The entries in SoExibe are filled by Manutencao when a bordereau is created, not typed.
    return {cobrador, PainelProprio(QStringLiteral("pnlCobrador")), historico, anotacao, SoExibe(data), SoExibe(usuario), SoExibe(terminal),
            SoExibe(hora)};
}

} // namespace

// The module is created in the initialiser list because the body takes the addresses of its
// datasets for DS_BORDERO and DS_ITEM straight away.
TLCT_BORDERO::TLCT_BORDERO(Connection *conexao, QWidget *parent)
    : ManutencaoBase(parent), dm_(std::make_unique<TDMFinanceiro>(ConexaoDoFormulario(conexao)))
{
    setObjectName(QStringLiteral("TLCT_BORDERO"));
    setCaption(QStringLiteral("Cobrança"));
    setNavigationKeys(true);
    DS_BORDERO = new DataSource(&dm_->BORDERO, this);
    DS_BORDERO->setObjectName(QStringLiteral("DS_BORDERO"));
    setAutoEdit(DS_BORDERO, false);
    DS_ITEM = new DataSource(&dm_->ITEM, this);
    DS_ITEM->setObjectName(QStringLiteral("DS_ITEM"));
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
    MontarAcoes(DS_BORDERO, {2, 3, 4, 5, 6, 7, 8, 9});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 0);
    topo->addWidget(new QLabel(QStringLiteral("Borderô"), this));
    dbBordero = new QLineEdit(this);
    dbBordero->setObjectName(QStringLiteral("dbBordero"));
    // Digits only, up to nine of them, so the toInt() in FormKeyDown cannot overflow an int.
    dbBordero->setValidator(new QIntValidator(0, 999999999, dbBordero));
    dbBordero->setMaximumWidth(100);
    topo->addWidget(dbBordero);
    topo->addWidget(new QLabel(QStringLiteral("Último"), this));
    pnlUltimo = painel("pnlUltimo", this, 80);
    topo->addWidget(pnlUltimo);
    topo->addStretch(1);
    root->addLayout(topo);
    campos_ = MontarCampos(camposCabecalho(), DS_BORDERO, this);
    root->addWidget(campos_);
    // pnlCobrador comes from the PainelProprio entry of camposCabecalho. The name shown in it is
    // the calculated field NOME_COBRADOR, so it follows the COBRADOR code without code here.
    // Without the panel or its layout the form still opens, just without the name.
    if (QWidget *p = campos_->findChild<QWidget *>(QStringLiteral("pnlCobrador")); p && p->layout()) {
        auto *nome = new DBText(QStringLiteral("dbNomeCobrador"), DS_BORDERO, QStringLiteral("NOME_COBRADOR"), p);
        nome->setFrameShape(QFrame::StyledPanel);
        nome->setMinimumWidth(320);
        p->layout()->addWidget(nome);
    }

    // FATURA is the one column flagged true; the rest are calculated fields that
    // TDMFinanceiro::calcularItem fills from the bill number. The names here must match those
    // given to AddCalculatedField in the module.
    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("FATURA"), QStringLiteral("Fatura"), true, 80},
                                            {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), false, 60},
                                            {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), false, 60},
                                            {QStringLiteral("RAZAO"), QStringLiteral("Nome"), false, 240},
                                            {QStringLiteral("EMISSAO"), QStringLiteral("Emissão"), false, 90},
                                            {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), false, 120},
                                            {QStringLiteral("PARCELA"), QStringLiteral("Parcela"), false, 60},
                                            {QStringLiteral("VALOR"), QStringLiteral("Valor"), false, 90},
                                            {QStringLiteral("ATRASO"), QStringLiteral("Atraso"), false, 60},
                                            {QStringLiteral("JUROS"), QStringLiteral("Juros"), false, 80},
                                            {QStringLiteral("DESCONTO_ATE_VENCIMENTO"), QStringLiteral("Desconto"), false, 80},
                                            {QStringLiteral("TOTAL"), QStringLiteral("Total"), false, 90}});
    // Asked by the model at the time of editing, so the cells follow the current state of the form
    // and not the state at construction.
    modelo->podeEditar = [this] { return editando(); };
    dbgItem = new GradeEditavel(modelo, DS_ITEM, this);
    dbgItem->pontoViraVirgula = true; // "," and "." both enter ","
    dbgItem->setObjectName(QStringLiteral("dbgItem"));
    dbgItem->setToolTip(
        QStringLiteral("Pressione Barra de Espaço para baixar a fatura. - Duplo click Extrato do Cliente"));
    // Runs when Enter confirms a cell. A bill number that was found moves the cursor on to
    // EMPRESA; one that was not leaves it where it is, for another try.
    dbgItem->OnEnter = [this](const QString &campo) {
        if (campo == QLatin1String("FATURA")) {
            // The flag tells about the row calculated last, so it is read before CalcularTotal
            // walks through the list.
            if (dm_->faturaEncontrada())
                dbgItem->focarCampo(QStringLiteral("EMPRESA"));
            CalcularTotal();
        }
    };
    // The statement form takes no argument: the customer goes to it in ClienteSelecionado, which
    // has to be set before the form opens. An empty list has no customer to pass, so nothing
    // happens.
    connect(dbgItem, &GradeEditavel::duploClique, this, [this] {
        if (!dm_->ITEM.Active() || dm_->ITEM.IsEmpty())
            return;
        ClienteSelecionado = dm_->ITEM.FieldByName(QStringLiteral("CLIENTE")).AsString().toInt();
        AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
    });
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addWidget(dbgItem, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade Faturas"), this));
    pnlQuantidade = painel("pnlQuantidade", this, 60);
    rodape->addWidget(pnlQuantidade);
    rodape->addWidget(new QLabel(QStringLiteral("Total R$"), this));
    pnlTotal = painel("pnlTotal", this, 110);
    rodape->addWidget(pnlTotal);
    meio->addLayout(rodape);
    root->addLayout(meio, 1);
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Extrato"),
                       QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair"), QStringLiteral("F10 - Opções")});
    root->addWidget(SB_OPCAO);

    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    QAction *extrato = MNURapido->addAction(QStringLiteral("&Extrato - Clientes"));
    extrato->setObjectName(QStringLiteral("mnuExtrato"));
    connect(extrato, &QAction::triggered, this, [] { AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE")); });
    // A change of state of the header dataset switches the grid's edit triggers and the print
    // action, whichever path caused it.
    connect(DS_BORDERO, &DataSource::stateChanged, this, [this] { atualizarTela(); });
    // dbBordero is not bound to the dataset, because outside editing it is also where the user
    // types the number to open. Its text is therefore copied by hand here. A header being inserted
    // counts as present even while the dataset still reports itself empty, so the new number shows
    // at once.
    connect(DS_BORDERO, &DataSource::dataChanged, this, [this] {
        ClientDataSet &b = dm_->BORDERO;
        dbBordero->setText(b.Active() && (!b.IsEmpty() || b.State() == DataSetState::Insert)
                               ? b.FieldByName(QStringLiteral("BORDERO")).AsString()
                               : QString());
    });
    AtualizarBotoes();
}

TLCT_BORDERO::~TLCT_BORDERO() = default;

// The user's rights are looked up under the form's class name, so this text has to stay the name
// the rights are registered under.
DireitosCadastro TLCT_BORDERO::direitos() const { return DireitosDoFormulario(QStringLiteral("TLCT_BORDERO")); }

// Finds the control and label of a database column, ignoring case: "cobrador" gives dbCobrador and
// "Cobrador". A column outside the header, such as one of the items, gives a null widget and an
// empty label, which the caller must expect.
std::pair<QWidget *, QString> TLCT_BORDERO::CampoDaColuna(const QString &coluna) const
{
    for (const CampoCadastro &c : camposCabecalho())
        if (c.campo.compare(coluna, Qt::CaseInsensitive) == 0)
            return {findChild<QWidget *>(c.controle), c.rotulo};
    return {nullptr, {}};
}

// Fits the grid and the print action to the edit state. While editing, typing in a cell opens its
// editor; otherwise no trigger does, and keys such as Space stay free for FormKeyDown.
void TLCT_BORDERO::atualizarTela()
{
    dbgItem->setEditTriggers(editando() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
    // print and exit stay off while the bordereau is being edited
    if (Action *a = acao(8))
        a->setEnabled(!editando());
}

// Starts with no bordereau open and shows the highest saved number as a guide. The focus goes last
// to the number box, where Enter opens a bordereau.
void TLCT_BORDERO::FormShow()
{
    Form::FormShow();
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    AguardeProcessando aguarde;
    Abrir(0);
    pnlUltimo->setText(FormatFloat(QStringLiteral("###,##0"), Decimal(dm_->MostraUltimo())));
    dbBordero->setFocus();
}

// Loads a bordereau and brings the screen in line with it; the answer tells whether it exists in
// the working company. A number that is not found is erased from the box and the list is left
// empty. The totals come after the load because they are read from the item dataset.
bool TLCT_BORDERO::Abrir(int bordero)
{
    const bool achou = dm_->AbrirBordero(bordero);
    dbBordero->setText(achou ? QString::number(bordero) : QString());
    CalcularTotal();
    AtualizarBotoes();
    atualizarTela();
    return achou;
}

// Shows the count and sum that the module takes from the rows in memory, so unsaved rows are
// included. Code that changes the list calls this afterwards, as the labels are not bound to the
// dataset.
void TLCT_BORDERO::CalcularTotal()
{
    const auto [quantidade, total] = dm_->CalcularTotal();
    pnlQuantidade->setText(QString::number(quantidade));
    pnlTotal->setText(FormatFloat(QStringLiteral("###,##0.00"), total));
}

// Appends an item row and puts the cursor on its bill number. Outside editing it does nothing, so
// the Insert key cannot alter a bordereau that is only being viewed.
void TLCT_BORDERO::IncluirLancamento()
{
    if (!editando())
        return;
    ClientDataSet &i = dm_->ITEM;
    // A row still open is posted first, so that its values are in the list before the new row
    // becomes the current one.
    if (i.State() == DataSetState::Edit || i.State() == DataSetState::Insert)
        i.Post();
    i.Append();
    // The row must carry the header's number: the item query and the marking in Grava both find
    // items by it.
    i.FieldByName(QStringLiteral("BORDERO")).setValue(dm_->BORDERO.FieldByName(QStringLiteral("BORDERO")).AsInteger());
    dbgItem->setFocus();
    dbgItem->focarCampo(QStringLiteral("FATURA"));
}

// Handles the actions that differ from the base form, by the number of their function key: 2 new,
// 6 cancel, 7 statement, 8 print. The other tags go to ManutencaoBase.
void TLCT_BORDERO::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2: {
        AguardeProcessando aguarde;
        // Opening number 0 clears the header and the list left from the previous bordereau, so the
        // new one starts without items.
        dm_->AbrirBordero(0);
        ClientDataSet &b = dm_->BORDERO;
        b.Append();
        const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
        b.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
        // Draws a number from the generator right now, before anything is saved. Cancelling
        // afterwards does not hand it back, so gaps in the numbering are normal.
        b.FieldByName(QStringLiteral("BORDERO")).setValue(dm_->Ultimo());
        b.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("N"));
        b.FieldByName(QStringLiteral("EMISSAO")).setValue(QDate::currentDate());
        // User and terminal are cut to 20 characters before being stored.
        b.FieldByName(QStringLiteral("USUARIO")).setAsString(NomeProprio(UsuarioAtual).left(20));
        b.FieldByName(QStringLiteral("TERMINAL")).setAsString(terminal.left(20));
        b.FieldByName(QStringLiteral("HORA")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        b.FieldByName(QStringLiteral("COBRADOR")).setValue(0);
        b.FieldByName(QStringLiteral("HISTORICO")).setAsString(QString());
        CalcularTotal();
        AtualizarBotoes();
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbCobrador")))
            w->setFocus();
        return;
    }
    case 6: {
        const bool estava = editando();
        // The base cancels the header first. The items are touched only if this really ended the
        // edit, which is why the state is compared before and after the call.
        ManutencaoBase::Manutencao(dados, tag);
        if (estava && !editando()) {
            ClientDataSet &i = dm_->ITEM;
            // The row still open is cancelled first, then CancelUpdates drops the item changes
            // already posted in memory. Without the second step the rows added or deleted would
            // stay in the list of a cancelled bordereau.
            if (i.State() == DataSetState::Edit || i.State() == DataSetState::Insert)
                i.Cancel();
            i.CancelUpdates();
            CalcularTotal();
        }
        return;
    }
    case 7:
        // With no item to take a customer from, ClienteSelecionado keeps its earlier value and the
        // statement opens with that.
        if (dm_->ITEM.Active() && !dm_->ITEM.IsEmpty())
            ClienteSelecionado = dm_->ITEM.FieldByName(QStringLiteral("CLIENTE")).AsString().toInt();
        AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
        return;
    case 8:
        Imprimir();
        return;
    default:
        ManutencaoBase::Manutencao(dados, tag);
    }
}

// Saves header and items and shows the result as stored. On a database refusal it shows the
// message and answers false without reopening, so the user stays on the same bordereau.
bool TLCT_BORDERO::Grava()
{
    // Text still in an open cell or header control has not reached the dataset yet. Both are
    // flushed before the module posts, or the last value typed would be missing from the save.
    if (dbgItem->editandoCelula())
        dbgItem->fecharEditor();
    FieldDataLink::UpdateRecord(DS_BORDERO);
    AguardeProcessando aguarde;
    try {
        dm_->Grava();
    } catch (const DbError &e) {
        MostrarRecusa(e);
        AtualizarBotoes();
        return false;
    }
    // The number is read before Abrir, since that call replaces the content of the dataset it
    // comes from.
    const int bordero = int(dm_->BORDERO.FieldByName(QStringLiteral("BORDERO")).AsInteger());
    Abrir(bordero);
    pnlUltimo->setText(FormatFloat(QStringLiteral("###,##0"), Decimal(dm_->MostraUltimo())));
    return true;
}

// Deletes the bordereau shown after confirmation. Whether the deletion went through or was
// refused, the form ends with none open, and Abrir(0) also resets the totals and buttons.
void TLCT_BORDERO::Excluir(ClientDataSet &dados)
{
    if (dados.IsEmpty() || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    try {
        dm_->Excluir(int(dados.FieldByName(QStringLiteral("BORDERO")).AsInteger()));
    } catch (const DbError &e) {
        MostrarRecusa(e);
    }
    Abrir(0);
}

void TLCT_BORDERO::Imprimir()
{
    ClientDataSet &b = dm_->BORDERO;
    if (!b.Active() || b.IsEmpty())
        return;
    const int bordero = int(b.FieldByName(QStringLiteral("BORDERO")).AsInteger());
    // The report is kept in a member so that UltimaImpressao can still return it after this call;
    // the next print replaces it. Its data are read again from the database, so it shows what is
    // saved, with interest as of today.
    impresso_ = std::make_unique<TextReport>();
    ImprimirBordero(*impresso_, LerDadosBordero(dm_->conexao(), EmpresaAtual, bordero, QDate::currentDate()),
                    EmpresaFantasia, UsuarioAtual, QDateTime::currentDateTime());
}

// Answers true when the key was dealt with here. The tests go from the special to the general:
// number box, F10, F1, the grid, and at last the base form.
bool TLCT_BORDERO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // A cell editor is a child of the grid, so the focus counts as in the grid while a cell is
    // being typed in too.
    const bool naGrade = foco == dbgItem || (foco && dbgItem->isAncestorOf(foco));
    if (foco == dbBordero && TeclaEnter(e) && !editando()) {
        // Empty text converts to 0, so Enter on an empty box closes the bordereau shown.
        Abrir(dbBordero->text().trimmed().toInt());
        return true;
    }
    if (e->key() == Qt::Key_F10 && !editando()) {
        MNURapido->popup(QPoint(500, 120));
        return true;
    }
    if (e->key() == Qt::Key_F1 && editando()) {
        const QString nome = foco ? foco->objectName() : QString();
        if (nome == QLatin1String("dbCobrador")) {
            AbrirFormulario(QStringLiteral("TPESQUISA_COBRADOR"));
            // An empty answer means that nothing was picked, and the present collector stays.
            const QString pick = RespostaPesquisa();
            if (!pick.isEmpty())
                dm_->BORDERO.FieldByName(QStringLiteral("COBRADOR")).setValue(pick.toInt());
            return true;
        }
        if (naGrade) {
            AbrirFormulario(QStringLiteral("TCONSULTA_TITULO_RECEBER"));
            if (FaturaReceber != 0) {
                ClientDataSet &i = dm_->ITEM;
                // From a row at rest the pick goes into a new row; a row already being inserted or
                // edited takes the pick itself, so no second row appears.
                if (i.State() == DataSetState::Browse)
                    IncluirLancamento();
                i.FieldByName(QStringLiteral("FATURA")).setValue(FaturaReceber);
                CalcularTotal();
            }
            return true;
        }
    }
    // These keys act on whole rows. With a cell editor open they belong to the text, where Delete
    // and Space must edit characters.
    if (naGrade && !dbgItem->editandoCelula()) {
        switch (e->key()) {
        case Qt::Key_Insert:
            IncluirLancamento();
            return true;
        case Qt::Key_Delete:
            if (editando() && dm_->ITEM.Active() && !dm_->ITEM.IsEmpty()) {
                dm_->ITEM.Delete();
                CalcularTotal();
            }
            // Delete counts as handled even when nothing was removed, so outside editing it goes
            // no further than here.
            return true;
        case Qt::Key_Space:
            if (dm_->ITEM.Active() && !dm_->ITEM.IsEmpty()) {
                // The settlement form reads the bill from FaturaReceber. This works without being
                // in edit mode, since it concerns the instalment and not the bordereau.
                FaturaReceber = int(dm_->ITEM.FieldByName(QStringLiteral("FATURA")).AsInteger());
                AbrirFormulario(QStringLiteral("TBAIXA_RECEBER"));
            }
            return true;
        case Qt::Key_Escape:
            dbBordero->setFocus();
            return true;
        default:
            break;
        }
        // Left unhandled so that the grid gets them for moving between cells; the base form, with
        // its navigation keys on, would otherwise see them first.
        if (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false;
    }
    if (e->key() == Qt::Key_Escape && foco && foco->objectName() == QLatin1String("dbAnotacao")) {
        dbBordero->setFocus();
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}
