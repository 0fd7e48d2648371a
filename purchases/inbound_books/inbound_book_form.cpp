#include "inbound_book_form.h"

#include "book_row_rules.h"

#include "purchases/inbound/inbound_book_rows.h"
#include "purchases/inbound/inbound_data_module.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

Connection &conexaoDe(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }
bool teclaEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// the columns of the ICMS rows that take typing, in the order Enter follows
const QStringList OrdemICMS = {QStringLiteral("CST_ICMS"),   QStringLiteral("CFOP"),
                               QStringLiteral("VALOR_CONTABIL"), QStringLiteral("BASE_CALCULO"),
                               QStringLiteral("ALIQUOTA"),   QStringLiteral("VALOR_ICMS"),
                               QStringLiteral("ISENTAS"),    QStringLiteral("OUTRAS")};

Decimal valor(ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void definir(ClientDataSet &ds, const char *campo, const std::optional<Decimal> &v)
{
    if (v)
        ds.FieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(*v));
}

DBGrid *grade(const char *nome, DataSource *fonte, const std::vector<std::pair<const char *, const char *>> &colunas,
              QWidget *pai)
{
    auto *g = new DBGrid(QString::fromLatin1(nome), fonte, pai);
    std::vector<GridColumn> c;
    for (const auto &[campo, titulo] : colunas) {
        GridColumn col;
        col.fieldName = QString::fromLatin1(campo);
        col.title = QString::fromUtf8(titulo);
        c.push_back(col);
    }
    g->setColumns(c);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

TfrmNFENTRADA_ESCRITURA::TfrmNFENTRADA_ESCRITURA(Connection *conexao, QWidget *parent)
    : ManutencaoBase(parent), conn_(conexaoDe(conexao)), dm_(std::make_unique<TDMEscrita_Entrada>(conn_))
{
    setObjectName(QStringLiteral("TfrmNFENTRADA_ESCRITURA"));
    setCaption(QStringLiteral("LANÇAMENTOS FISCAIS"));
    setNavigationKeys(true);
    DATASOURCE = new DataSource(&dm_->ICMS, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    setAvisoSair(QStringLiteral("Atenção: Grave as informações !"));
    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 7, 8, 9});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    pgEscrita = new QTabWidget(this);
    pgEscrita->setObjectName(QStringLiteral("pgEscrita"));

    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("SEQUENCIA"), QStringLiteral("Seq."), false, 40},
                                            {QStringLiteral("CST_ICMS"), QStringLiteral("CST"), true, 50},
                                            {QStringLiteral("NOME_CST"), QStringLiteral("Descrição CST"), false, 160},
                                            {QStringLiteral("CFOP"), QStringLiteral("CFOP"), true, 60},
                                            {QStringLiteral("NOME_CFOP"), QStringLiteral("Descrição CFOP"), false, 200},
                                            {QStringLiteral("VALOR_CONTABIL"), QStringLiteral("Valor Contábil"), true, 100},
                                            {QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo ICMS"), true, 100},
                                            {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"), true, 70},
                                            {QStringLiteral("VALOR_ICMS"), QStringLiteral("Valor ICMS"), true, 90},
                                            {QStringLiteral("ISENTAS"), QStringLiteral("Isentas"), true, 90},
                                            {QStringLiteral("OUTRAS"), QStringLiteral("Outras"), true, 90}});
    modelo->podeEditar = [this] { return editando(); };
    dbgICMS = new GradeEditavel(modelo, DATASOURCE, this);
    dbgICMS->setObjectName(QStringLiteral("dbgICMS"));
    dbgICMS->OnEnter = [this](const QString &campo) { enterNaColuna(campo); };
    pgEscrita->addTab(dbgICMS, QStringLiteral("ICMS"));

    auto *dsFederal = new DataSource(&dm_->FEDERAL, this);
    dbgFederal = grade("dbgFederal", dsFederal,
                       {{"IMPOSTO", "Imposto"}, {"NOME_IMPOSTO", "Descrição"}, {"CST", "CST"}, {"NOME_CST", "Descrição CST"},
                        {"CFOP", "CFOP"}, {"NOME_CFOP", "Descrição CFOP"}, {"VLR_ITEM", "Valor Item"},
                        {"VLR_BC", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"}, {"VLRTOTAL", "Total"}},
                       this);
    pgEscrita->addTab(dbgFederal, QStringLiteral("PIS/COFINS"));
    auto *dsIpi = new DataSource(&dm_->IPI, this);
    dbgIPI = grade("dbgIPI", dsIpi,
                   {{"CST_IPI", "CST"}, {"DESCRICAO", "Descrição"}, {"ALIQUOTA_IPI", "Alíquota"},
                    {"VLROPERACAO", "Valor Operação"}, {"BASECALCULO", "Base Cálculo"}, {"IPI", "IPI"}},
                   this);
    pgEscrita->addTab(dbgIPI, QStringLiteral("IPI"));
    auto *dsSt = new DataSource(&dm_->SUBSTITUICAO, this);
    dbgSubstituicao = grade("dbgSubstituicao", dsSt,
                            {{"CST_ICMS", "CST"}, {"CFOP", "CFOP"}, {"DESCRICAO", "Descrição"},
                             {"ALIQUOTA_SUBSTITUICAO", "Alíquota ST"}, {"VLROPERACAO", "Valor Operação"},
                             {"BASECALCULO", "Base Cálculo"}, {"SUBSTITUICAO", "Substituição"}},
                            this);
    pgEscrita->addTab(dbgSubstituicao, QStringLiteral("Substituição Tributária"));
    auto *dsAcumulador = new DataSource(&dm_->ACUMULADOR, this);
    dbgAcumulador = grade("dbgAcumulador", dsAcumulador,
                          {{"GT", "G.T."}, {"GRUPO_TRIBUTACAO", "Grupo Tributação"}, {"IMPOSTO", "Imposto"},
                           {"NOME_IMPOSTO", "Descrição"}, {"VLR_CONTABIL", "Valor Contábil"},
                           {"BASE_CALCULO", "Base Cálculo %"}, {"ALIQUOTA", "Alíquota"}, {"VALOR_IMPOSTO", "Valor"}},
                          this);
    pgEscrita->addTab(dbgAcumulador, QStringLiteral("Acumuladores"));
    root->addWidget(pgEscrita, 1);

    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")});
    root->addWidget(SB_OPCAO);
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { AtualizarBotoes(); });
    resize(1000, 560);
}

TfrmNFENTRADA_ESCRITURA::~TfrmNFENTRADA_ESCRITURA() = default;

DireitosCadastro TfrmNFENTRADA_ESCRITURA::direitos() const
{
    return DireitosDoFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA"));
}

void TfrmNFENTRADA_ESCRITURA::FormShow()
{
    ManutencaoBase::FormShow();
    // the invoice the caller names, of the working company only
    numero_ = dm_->Abrir(NumeroNFEntrada) ? NumeroNFEntrada : 0;
    pgEscrita->setCurrentIndex(0);
    AtualizarBotoes();
    dbgICMS->setFocus();
}

void TfrmNFENTRADA_ESCRITURA::NovaLinha(bool zerada)
{
    if (numero_ == 0 || editando() || !direitos().incluir)
        return;
    ClientDataSet &r = dm_->ICMS;
    // the rows come ordered by sequence: the last one holds the highest
    int sequencia = 1;
    if (!r.IsEmpty()) {
        r.Last();
        sequencia = int(r.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger()) + 1;
    }
    r.Append();
    r.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    r.FieldByName(QStringLiteral("NUMERO")).setValue(numero_);
    r.FieldByName(QStringLiteral("SEQUENCIA")).setValue(sequencia);
    if (zerada)
        for (const char *campo : {"VALOR_CONTABIL", "VALOR_ICMS", "BASE_CALCULO", "ISENTAS", "ALIQUOTA", "OUTRAS"})
            r.FieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(Decimal()));
    AtualizarBotoes();
    dbgICMS->setFocus();
    dbgICMS->focarCampo(OrdemICMS.first());
}

void TfrmNFENTRADA_ESCRITURA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        NovaLinha(false);
        return;
    case 7: // nothing to search or print here
    case 8:
        return;
    default:
        break;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

void TfrmNFENTRADA_ESCRITURA::Excluir(ClientDataSet &)
{
    // every book row of the invoice, at once: the three tables together
    if (numero_ == 0)
        return;
    try {
        ExcluirEscrituracaoEntrada(conn_, EmpresaAtual, numero_);
    } catch (const DbError &e) {
        MostrarRecusa(e);
    }
    dm_->AbrirEscrituracao(numero_);
    dm_->IPI.Close();
    dm_->SUBSTITUICAO.Close();
}

bool TfrmNFENTRADA_ESCRITURA::Grava()
{
    if (dbgICMS->editandoCelula())
        dbgICMS->fecharEditor();
    return ManutencaoBase::Grava();
}

bool TfrmNFENTRADA_ESCRITURA::poeEmEdicao()
{
    ClientDataSet &r = dm_->ICMS;
    if (editando())
        return true;
    if (r.IsEmpty() || !direitos().alterar)
        return false;
    r.Edit();
    AtualizarBotoes();
    return true;
}

bool TfrmNFENTRADA_ESCRITURA::regraCFOP()
{
    ClientDataSet &r = dm_->ICMS;
    const Field &f = r.FieldByName(QStringLiteral("CFOP"));
    if (f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsInteger() == 0) {
        Dialogs::Warning(QStringLiteral("Atenção: Infomre o CFOP"));
        return false;
    }
    const QString recusa = RecusaCFOPEntrada(f.AsString(), dm_->UfFornecedor(), dm_->UfEmpresa());
    if (recusa.isEmpty())
        return true;
    Dialogs::Warning(recusa);
    if (poeEmEdicao())
        r.FieldByName(QStringLiteral("CFOP")).Clear();
    return false;
}

void TfrmNFENTRADA_ESCRITURA::enterNaColuna(const QString &campo)
{
    ClientDataSet &r = dm_->ICMS;
    if (!r.Active() || (r.IsEmpty() && !editando()))
        return;
    if (campo == QLatin1String("CFOP") && !regraCFOP()) {
        dbgICMS->focarCampo(campo);
        return;
    }
    const LinhaLivroICMS linha{valor(r, "VALOR_CONTABIL"), valor(r, "BASE_CALCULO"), valor(r, "ALIQUOTA"),
                               valor(r, "VALOR_ICMS"),     valor(r, "ISENTAS"),      valor(r, "OUTRAS")};
    const EfeitoEnterLivro e = RegraEnterLivroEntrada(campo, linha);
    if (!e.aviso.isEmpty())
        Dialogs::Information(e.aviso);
    if (e.escreve() && poeEmEdicao()) {
        definir(r, "BASE_CALCULO", e.baseCalculo);
        definir(r, "ALIQUOTA", e.aliquota);
        definir(r, "VALOR_ICMS", e.valorIcms);
        definir(r, "ISENTAS", e.isentas);
        definir(r, "OUTRAS", e.outras);
    }
    const int i = OrdemICMS.indexOf(campo);
    dbgICMS->focarCampo(OrdemICMS[(i + 1) % OrdemICMS.size()]);
}

void TfrmNFENTRADA_ESCRITURA::pesquisarCFOP()
{
    const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CFOP"));
    activateWindow();
    // Esc answers nothing, or "0": the CFOP stays as it was
    if (escolha.trimmed().isEmpty() || escolha.trimmed() == QLatin1String("0") || !poeEmEdicao())
        return;
    dm_->ICMS.FieldByName(QStringLiteral("CFOP")).setAsString(escolha.trimmed());
    dbgICMS->focarCampo(QStringLiteral("CFOP"));
}

bool TfrmNFENTRADA_ESCRITURA::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool naGrade = foco == dbgICMS || (foco && dbgICMS->isAncestorOf(foco));
    const bool outraGrade = foco && (foco == dbgFederal || foco == dbgIPI || foco == dbgSubstituicao || foco == dbgAcumulador);
    // a cell being typed keeps Enter, the arrows and Esc: its editor writes
    // the text and Enter then runs the column's rule
    if (naGrade && dbgICMS->editandoCelula()
        && (teclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false;
    if (naGrade && !dbgICMS->editandoCelula()) {
        switch (e->key()) {
        case Qt::Key_F1:
            if (dbgICMS->campoAtual() != QLatin1String("CFOP"))
                break;
            pesquisarCFOP();
            return true;
        case Qt::Key_Insert:
            NovaLinha(true);
            return true;
        case Qt::Key_Delete:
            if (!editando() && direitos().deletar && !dm_->ICMS.IsEmpty()
                && Dialogs::Confirm(QStringLiteral("Confirma a exclusão ? ")))
                ApagarRegistro(dm_->ICMS); // written at once: no deletion waits for a save that may never come
            AtualizarBotoes();
            return true;
        case Qt::Key_Down:
            // a row being typed is saved before the cursor leaves it; the last
            // row gets no empty row after it
            if (editando() && !Grava())
                return true;
            return dm_->ICMS.IsEmpty() || dm_->ICMS.RecNo() >= dm_->ICMS.RecordCount();
        default:
            break;
        }
        if (teclaEnter(e) || e->key() == Qt::Key_Up)
            return false; // the grid's own
    }
    if ((naGrade || outraGrade) && e->key() == Qt::Key_Escape) {
        if (editando() && !Grava())
            return true;
        Close();
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}

void RegistrarEscrituracaoEntrada()
{
    FormRegistry::registrar(QStringLiteral("TfrmNFENTRADA_ESCRITURA"), [] { return new TfrmNFENTRADA_ESCRITURA; });
}
