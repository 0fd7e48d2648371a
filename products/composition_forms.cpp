/*
 * Maintains the raw materials of one product, shows its production cost and prints the
 * composition. The user enters a product code, CarregarProduto checks it, keeps it in produto_ and
 * opens the shared COMPOSICAO dataset for it; the other actions depend on produto_, where 0 means
 * that no product is loaded. Toolbar actions reach Manutencao as numbered tags and keys reach
 * FormKeyDown, which partly hands them to the same methods. The cost is computed from rows read
 * back from the database, so it reflects what is stored and not what is being typed. The dataset
 * belongs to the main data module; this form opens it on show and closes it on close.
 */
#include "composition_forms.h"

#include "composition_cost.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/ui/data_link.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/report/format_float.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Throws when the data module is absent. The constructor calls it, so this form can't be created
// without one.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("composição sem o módulo de dados principal");
    return *VIVudorov;
}

// the raw materials of a product with their purchase price (0 without a row)
std::vector<InsumoComposicao> insumos(Connection &c, int empresa, int produto)
{
    ::Query q(&c);
    // The left join keeps a raw material that has no product row, with a null price. The values
    // are read by position below, QTD at 0 and PRECO_COMPRA at 1, so the order of the select list
    // matters.
    q.setSQL(QStringLiteral("SELECT C.QTD, P.PRECO_COMPRA FROM PRODUTO_COMPOSTO C "
                            "LEFT JOIN PRODUTO P ON P.EMPRESA = C.EMPRESA AND P.PRODUTO = C.COMPOSTO "
                            "WHERE C.EMPRESA = :EMPRESA AND C.PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    std::vector<InsumoComposicao> r;
    // Null becomes a default Decimal before any conversion is tried; this covers an empty quantity
    // as well as a missing price.
    auto decimal = [](const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); };
    for (const auto &linha : q.rows())
        r.push_back({decimal(linha.at(0)), decimal(linha.at(1))});
    return r;
}

// the printed composition: the frame of the register listings with the
// product between rules, the raw materials and the sum of their values
class ListaComposicao : public ListagemCadastro
{
public:
    // The complete first heading line, not just a code; Listagem fills it in before printing.
    QString produto;

protected:
    QStringList cabecalhoColunas() const override
    {
        // These titles are aligned by blanks with the detail columns defined in Listagem:
        // DESCRICAO begins at character 11, as its column does. Moving a column there means
        // editing this text too.
        return {produto, QString(96, u'-'),
                QStringLiteral("M. PRIMA  DESCRICAO                                   UM        QTDD     CUSTO  PRODUCAO")};
    }
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        return c;
    }
    // Closes the listing with a rule and, on the next row, the record count at the left and the
    // total at column 80, under the VALOR column. With Linha at 50 the rule goes on 50, the totals
    // on 51, and Linha ends at 52.
    void linhasFinais() override
    {
        RELATORIO.Imp(Linha, 1, QString(96, u'-'));
        RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
        RELATORIO.ImpVal(Linha + 1, 80, totalGeral(QStringLiteral("VALOR")), QStringLiteral("#,###0.00"), Estilo::Negrito);
        Linha += 2;
    }
};

} // namespace

TLCT_COMPOSTO::TLCT_COMPOSTO(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TLCT_COMPOSTO"));
    setCaption(QStringLiteral("COMPOSICAO DE PRODUTO"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setNavigationKeys(true);
    RAVAzorudi &m = modulo();
    // The data source is a child of the form, but the dataset it points to is shared and outlives
    // it.
    DATASOURCE = new DataSource(&m.COMPOSICAO, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    setAutoEdit(DATASOURCE, false);
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
    // The numbers agree with the function keys named in the key bar and with the tags Manutencao
    // switches on: 2 is Novo, 5 Gravar, 7 Consultar.
    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 7, 8, 9});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 0);
    auto *rotulo = new QLabel(QStringLiteral("Produto"), this);
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setFixedWidth(90);
    txtProduto->setToolTip(QStringLiteral("Pressione [F1]"));
    rotulo->setBuddy(txtProduto);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setFrameShape(QFrame::StyledPanel);
    lblDescricao->setMinimumWidth(360);
    lblCusto = new QLabel(this);
    lblCusto->setObjectName(QStringLiteral("lblCusto"));
    lblCusto->setFrameShape(QFrame::StyledPanel);
    lblCusto->setMinimumWidth(110);
    lblCusto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topo->addWidget(rotulo);
    topo->addWidget(txtProduto);
    topo->addWidget(lblDescricao, 1);
    topo->addWidget(new QLabel(QStringLiteral("Custo Produção"), this));
    topo->addWidget(lblCusto);
    root->addLayout(topo);

    dbgComposicao = new DBGrid(QStringLiteral("dbgComposicao"), DATASOURCE, this);
    dbgComposicao->setColumns({{QStringLiteral("COMPOSTO"), QStringLiteral("Insumo"), 70},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320},
                               {QStringLiteral("MED"), QStringLiteral("Medida"), 60},
                               {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 90},
                               {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 90},
                               {QStringLiteral("CMV"), QStringLiteral("Custo"), 90},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90}});
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addWidget(dbgComposicao, 1);
    root->addLayout(meio, 1);
    // The control name dbComposto is looked up as a string in IncluirProduto, Manutencao and
    // FormKeyDown; renaming it here alone would silently lose the focus moves and the F1 search.
    CampoCadastro insumo{QStringLiteral("dbComposto"), QStringLiteral("COMPOSTO"), QStringLiteral("Insumo"), 90};
    insumo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro quantidade{QStringLiteral("dbQtd"), QStringLiteral("QTD"), QStringLiteral("Quantidade"), 110};
    root->addWidget(MontarCampos(std::vector<CampoCadastro>{insumo, Positivo(quantidade)}, DATASOURCE, this));
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                       QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair"), QStringLiteral("F10 - Opções")});
    root->addWidget(SB_OPCAO);

    MNUOpcoes = new QMenu(this);
    MNUOpcoes->setObjectName(QStringLiteral("MNUOpcoes"));
    // The second entry of each pair serves twice, as the form to open and as the end of the
    // action's object name, for example mnuTCalculadora.
    const std::pair<const char *, const char *> opcoes[] = {{"&A - Cadastro de Produtos", "TCADProduto"},
                                                            {"&B - Calculadora", "TCalculadora"}};
    for (const auto &[texto, classe] : opcoes) {
        QAction *a = MNUOpcoes->addAction(QString::fromLatin1(texto));
        a->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(classe));
        // The lambda keeps its own QString, since the loop variables are gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [classe = QString::fromLatin1(classe)] { AbrirFormulario(classe); });
    }
    AtualizarBotoes();
}

TLCT_COMPOSTO::~TLCT_COMPOSTO() = default;

// Every showing starts without a product. The dataset is opened for product 0, this form's mark
// for none, so the grid has an open dataset to work on before a code is entered.
void TLCT_COMPOSTO::FormShow()
{
    Form::FormShow();
    produto_ = 0;
    AbrirConsulta(modulo().SQL_COMPOSTO, modulo().COMPOSICAO, {EmpresaAtual, 0});
    custo_ = Decimal();
    mostrarCusto();
    AtualizarBotoes();
    txtProduto->setFocus();
}

void TLCT_COMPOSTO::FormClose(CloseAction &action)
{
    // Since the dataset is shared, it would otherwise stay open after this form has closed.
    modulo().COMPOSICAO.Close();
    Form::FormClose(action);
}

// Queries the database instead of adding up the grid, so edits not yet saved do not count. With no
// product loaded the cost is zero and no query runs.
void TLCT_COMPOSTO::recalcular()
{
    custo_ = produto_ ? CustoProducao(insumos(modulo().CONEXAO, EmpresaAtual, produto_)) : Decimal();
    mostrarCusto();
}

void TLCT_COMPOSTO::mostrarCusto()
{
    // Rounding to two decimals affects the label alone; custo_ keeps the full value.
    lblCusto->setText(FormatFloat(QStringLiteral("###,##0.00"), custo_));
}

bool TLCT_COMPOSTO::CarregarProduto()
{
    RAVAzorudi &m = modulo();
    // The old product is dropped before the lookup, so a failed one can't leave later actions
    // working on the previous code.
    custo_ = Decimal();
    produto_ = 0;
    descricao_.clear();
    bool ok = false;
    // toInt rejects the whole text if any part is not a number: "12a" gives ok = false and not 12.
    const int produto = txtProduto->text().trimmed().toInt(&ok);
    ::Query q(&m.CONEXAO);
    q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PRODUTO"), ok ? produto : 0);
    q.Open();
    // Text that is not a number and a code that does not exist end alike: the grid is reloaded for
    // product 0, description and cost are reset, and the focus returns to the box for another try.
    if (!ok || q.IsEmpty()) {
        AbrirConsulta(m.SQL_COMPOSTO, m.COMPOSICAO, {EmpresaAtual, 0});
        lblDescricao->clear();
        mostrarCusto();
        Dialogs::Warning(QStringLiteral("Registro não localizado !!!"));
        txtProduto->setFocus();
        AtualizarBotoes();
        return false;
    }
    // Set only once the product is known to exist, and before recalcular, which reads it.
    produto_ = produto;
    descricao_ = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed();
    lblDescricao->setText(descricao_);
    AbrirConsulta(m.SQL_COMPOSTO, m.COMPOSICAO, {EmpresaAtual, produto});
    recalcular();
    AtualizarBotoes();
    return true;
}

void TLCT_COMPOSTO::IncluirProduto()
{
    // A row can't be started without a product, because the product code is written into it below.
    if (produto_ == 0) {
        Dialogs::Information(QStringLiteral("ATENCAO: A TABELA NAO ESTA EM EDICAO !\n PARA EDITAR CLICK EM ALTERAR."));
        return;
    }
    ClientDataSet &ds = modulo().COMPOSICAO;
    ds.Append();
    // The form has edit fields for just the raw material and the quantity, so the two columns that
    // tie the row to its product are filled in here.
    ds.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    ds.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(produto_);
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbComposto")))
        w->setFocus();
}

// Handles new, save and search itself; the remaining tags go to the base. Each path taken here
// refreshes the buttons, except the two refusals while saving, which return with the record as it
// was.
void TLCT_COMPOSTO::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        IncluirProduto();
        AtualizarBotoes();
        return;
    case 5:
        // Text still sitting in a control is moved into the record first, so the checks below see
        // what the user typed.
        FieldDataLink::UpdateRecord(DATASOURCE);
        if (!LimitesRespeitados(dados))
            return;
        // Editing product 15, a raw material of 15 is refused. The null test comes first so that
        // an empty field is not compared as if it held a number.
        if (editando() && produto_ && !dados.FieldByName(QStringLiteral("COMPOSTO")).IsNull() &&
            dados.FieldByName(QStringLiteral("COMPOSTO")).AsInteger() == produto_) {
            Dialogs::Warning(QStringLiteral("Atenção: Um produto não pode ser matéria-prima dele mesmo !"));
            if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbComposto")))
                w->setFocus();
            return;
        }
        if (Grava() && produto_) {
            // the rows as written: the calculated values and the cost again
            const int registro = dados.RecNo();
            AbrirConsulta(modulo().SQL_COMPOSTO, dados, {EmpresaAtual, produto_});
            // The reload may bring fewer rows than before: from row 5 with 4 rows left, the
            // position becomes 4.
            dados.setRecNo(std::min(registro, dados.RecordCount()));
            recalcular();
        }
        AtualizarBotoes();
        return;
    case 7: {
        // Puts the chosen code in the box and no more; the product is loaded when Enter is pressed
        // there. An empty answer keeps the text already present.
        const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        if (!escolha.isEmpty())
            txtProduto->setText(escolha);
        txtProduto->setFocus();
        AtualizarBotoes();
        return;
    }
    default:
        ManutencaoBase::Manutencao(dados, tag);
    }
}

// The cost is worked out again whatever became of the deletion; as it comes from the database, a
// refused one gives the same value as before.
void TLCT_COMPOSTO::Excluir(ClientDataSet &dados)
{
    ManutencaoBase::Excluir(dados);
    recalcular();
}

// Tests the focused control first: product box, raw material field, grid. Returning true consumes
// the key, and what is not handled goes to the base.
bool TLCT_COMPOSTO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget *foco = focusWidget();
    if (foco == txtProduto && enter) {
        CarregarProduto();
        return true;
    }
    if (foco == txtProduto && e->key() == Qt::Key_F1) {
        // Goes through the toolbar's search action, so F1 and Consultar behave alike.
        Manutencao(modulo().COMPOSICAO, 7);
        return true;
    }
    if (foco && foco->objectName() == QLatin1String("dbComposto") && e->key() == Qt::Key_F1 && editando()) {
        // This variable is shared beyond this form; emptying it keeps an answer left by an earlier
        // search from being taken for a new one.
        RetornoPesquisa.clear();
        const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        // Done before the field is set, so that text pending in the control does not replace the
        // chosen code afterwards.
        FieldDataLink::UpdateRecord(DATASOURCE);
        Field &f = modulo().COMPOSICAO.FieldByName(QStringLiteral("COMPOSTO"));
        // Unlike the product box, leaving this search without a choice empties the field.
        if (escolha.isEmpty())
            f.Clear();
        else
            f.setAsString(escolha);
        return true;
    }
    if (foco == dbgComposicao) {
        if (e->key() == Qt::Key_Insert) {
            IncluirProduto();
            AtualizarBotoes();
            return true;
        }
        // Deletes only while no edit is under way and there is a row to delete; otherwise the key
        // falls through to the base.
        if (e->key() == Qt::Key_Delete && !editando() && !modulo().COMPOSICAO.IsEmpty()) {
            if (Dialogs::Confirm(QStringLiteral("CONFIRMA A EXCLUSÃO DO ITEM"))) {
                ClientDataSet &ds = modulo().COMPOSICAO;
                // Kept for the refusal case: when the deletion can't be applied, the cursor goes
                // back to the same row before the error is shown.
                const int registro = ds.RecNo();
                ds.Delete();
                if (const std::optional<DbError> recusa = AplicarOuDesfazer(ds)) {
                    ds.setRecNo(registro);
                    MostrarRecusa(*recusa);
                }
                recalcular();
            }
            AtualizarBotoes();
            return true;
        }
        // In the grid Escape returns to the product box and is consumed, so the base does not act
        // on it.
        if (e->key() == Qt::Key_Escape) {
            txtProduto->setFocus();
            return true;
        }
    }
    if (e->key() == Qt::Key_F10) {
        MNUOpcoes->popup(mapToGlobal(QPoint(280, 80)));
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}

void TLCT_COMPOSTO::Listagem()
{
    auto lista = std::make_unique<ListaComposicao>();
    lista->Titulo = QStringLiteral("COMPOSICAO DE PRODUTO");
    // For code 15 described as BOLO this gives "PRODUTO: 15-BOLO".
    lista->produto = QStringLiteral("PRODUTO: ") + txtProduto->text().trimmed() + QStringLiteral("-") + descricao_;
    lista->contexto.EmpresaAtual = EmpresaAtual;
    lista->contexto.EmpresaFantasia = EmpresaFantasia;
    // VALOR is computed by the query. A raw material without a product row is still listed thanks
    // to the left join, with its price and value null.
    lista->SQL = QStringLiteral(
        "SELECT C.COMPOSTO, P.DESCRICAO, M.DESCRICAO AS MED, C.QTD, P.PRECO_COMPRA AS CMV, "
        "C.QTD * P.PRECO_COMPRA AS VALOR FROM PRODUTO_COMPOSTO C "
        "LEFT JOIN PRODUTO P ON P.EMPRESA = C.EMPRESA AND P.PRODUTO = C.COMPOSTO "
        "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
        "WHERE C.EMPRESA = :EMPRESA AND C.PRODUTO = :PRODUTO ORDER BY C.COMPOSTO");
    lista->ParametrosSQL = {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("PRODUTO"), produto_}};
    ColunaRelatorio descricao = ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11, 45);
    descricao.preenchimento = QLatin1Char('.');
    // The start columns, 1, 11, 55, 60, 70 and 80, go with the title line of ListaComposicao, and
    // 80 is also where linhasFinais puts the total.
    lista->ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("COMPOSTO"), 1, 6), descricao,
                             ColunaRelatorio::texto(QStringLiteral("MED"), 55, 4),
                             ColunaRelatorio::valor(QStringLiteral("QTD"), 60, QStringLiteral("##0.00000")),
                             ColunaRelatorio::valor(QStringLiteral("CMV"), 70, QStringLiteral("#,###0.00")),
                             ColunaRelatorio::valor(QStringLiteral("VALOR"), 80, QStringLiteral("#,###0.00"), true)};
    FonteBancoDados fonte(&modulo().CONEXAO);
    lista->setFonte(&fonte);
    lista->Imprimir();
    // The source is a local object while the listing lives on in listagem_, so the pointer has to
    // be dropped before this method returns.
    lista->setFonte(nullptr);
    // Kept so that UltimaListagem can show the printed document; the previous listing is destroyed
    // here.
    listagem_ = std::move(lista);
}

// Null until something has been printed. The pointer leads into listagem_ and is valid until the
// next Listagem or the end of the form.
const ReportDocument *TLCT_COMPOSTO::UltimaListagem() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

// Has to run before the form can be opened by its name.
[[gnu::cold]] void RegistrarFormulariosComposicao()
{
    FormRegistry::registrar(QStringLiteral("TLCT_COMPOSTO"), [] { return new TLCT_COMPOSTO; });
}
