/*
 * Keeps the tax group register on top of CadastroBase and adds a second dataset with the group's
 * tax sets for the working company. LerGrupo loads both, and the form showing, the search and a
 * typed code all go through it. The globals TributacaoGrupo, TributacaoTransacao,
 * TributacaoUFOrigem and TributacaoUFDestino carry the selection: FormShow reads them, and
 * abrirConjunto fills them before the tax-set form is shown. The sets are read again when that
 * form returns.
 */
#include "tax_group_forms.h"

#include "tax_listing.h"
#include "tax_searches.h"
#include "tax_set_store.h"
#include "tax_set_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The left join keeps a set in the list even when its transaction is not found; NOME_TRANSACAO is
// then null. CONJUNTO is selected although the grid has no column for it, because abrirConjunto
// needs it to tell whether the row is a real set.
const char kSqlConjuntos[] =
    "select C.TRANSACAO, T.DESCRICAO as NOME_TRANSACAO, C.UF_ORIGEM, C.UF_DESTINO, C.CONJUNTO "
    "from CONJUNTO_TRIBUTACAO C left join TRANSACAO T on T.EMPRESA = C.EMPRESA and T.TRANSACAO = C.TRANSACAO "
    "where C.EMPRESA = :EMPRESA and C.GRUPO = :GRUPO order by C.TRANSACAO, C.UF_ORIGEM, C.UF_DESTINO";

} // namespace

// Static, so that the constructor can hand it to the base class before the form exists; Listagem
// also takes its title from here.
DefinicaoCadastro TfrmCadGrupoTributacao::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadGrupoTributacao");
    d.titulo = QStringLiteral("MANUTENÇÃO");
    d.tabela = QStringLiteral("GRUPO_TRIBUTACAO");
    d.chave = {QStringLiteral("GRUPO")};
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.auditoria = ColunasAuditoria::padrao();
    d.aplicaDireitos = false;
    d.avisoSair = QStringLiteral("ATENÇÃO: GRAVE AS INFORMAÇÕES !");
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("GRUPO"), QStringLiteral("Grupo/Gênero"), 70};
    codigo.dica = QStringLiteral("Pressione [F1]");
    d.campos = {codigo, {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400}};
    d.tituloListagem = QStringLiteral("GRUPO DE TRIBUTACAO");
    return d;
}

// The base class is built first, so Consulta() can already lend its connection. The three members
// then point at one another, query to provider to dataset, and must stay declared in that order in
// the class.
TfrmCadGrupoTributacao::TfrmCadGrupoTributacao(QWidget *parent)
    : CadastroBase(definicao(), nullptr, parent), SQL_CONJUNTOS(Consulta().connection()), DSP_CONJUNTOS(&SQL_CONJUNTOS),
      CONJUNTOS(&DSP_CONJUNTOS)
{
    SQL_CONJUNTOS.setSQL(QString::fromLatin1(kSqlConjuntos));
    DS_CONJUNTOS = new DataSource(&CONJUNTOS, this);
    // Alt+J takes the keyboard into the grid (Esc there gives it back)
    auto *titulo = new QLabel(QStringLiteral("Con&juntos de Tributação"), this);
    dbgConjuntos = new DBGrid(QStringLiteral("dbgConjuntos"), DS_CONJUNTOS, this);
    titulo->setBuddy(dbgConjuntos);
    dbgConjuntos->setColumns({{QStringLiteral("TRANSACAO"), QStringLiteral("Codigo"), 60},
                              {QStringLiteral("NOME_TRANSACAO"), QStringLiteral("Transação"), 300},
                              {QStringLiteral("UF_ORIGEM"), QStringLiteral("Origem"), 60},
                              {QStringLiteral("UF_DESTINO"), QStringLiteral("Destino"), 60}});
    // The title and grid are placed only when the base form is laid out in a vertical box. The
    // stretch of 2 gives the grid its share of the spare height.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->addWidget(titulo);
        l->addWidget(dbgConjuntos, 2);
    }
    connect(dbgConjuntos, &QAbstractItemView::doubleClicked, this, [this] { abrirConjunto(false); });
}

TfrmCadGrupoTributacao::~TfrmCadGrupoTributacao() = default;

// Answers 0 when no group is on show, which abrirConjunto takes as nothing to open.
int TfrmCadGrupoTributacao::grupoAtual()
{
    return Dados().Active() && !Dados().IsEmpty() ? int(dbvalue::toInt(Dados().value(QStringLiteral("GRUPO")))) : 0;
}

void TfrmCadGrupoTributacao::lerConjuntos(int grupo)
{
    // The values go by position, so their order must follow :EMPRESA and then :GRUPO in
    // kSqlConjuntos.
    AbrirConsulta(SQL_CONJUNTOS, CONJUNTOS, {EmpresaAtual, grupo});
}

bool TfrmCadGrupoTributacao::LerGrupo(int grupo)
{
    // Closed before the group is looked up, so a code that is not found leaves the grid empty
    // instead of showing the sets of the previous group. TributacaoGrupo changes only when the
    // group was found.
    CONJUNTOS.Close();
    const bool achou = Carregar(grupo);
    if (achou) {
        lerConjuntos(grupo);
        TributacaoGrupo = QString::number(grupo);
    }
    return achou;
}

void TfrmCadGrupoTributacao::FormShow()
{
    CadastroBase::FormShow();
    const int grupo = TributacaoGrupo.toInt();
    if (grupo <= 0 || !LerGrupo(grupo))
        return;
    const int transacao = TributacaoTransacao.toInt();
    const QString origem = TributacaoUFOrigem.trimmed(), destino = TributacaoUFDestino.trimmed();
    // Without a transaction and both states there is no set to look for, and the grid stays as
    // lerConjuntos left it.
    if (!transacao || origem.isEmpty() || destino.isEmpty())
        return;
    // The dataset counts its records from 1 and the grid model its rows from 0: a match on the
    // third record is setRecNo(3) and model row 2. Column 2 is UF_ORIGEM.
    for (int r = 1; r <= CONJUNTOS.RecordCount(); ++r) {
        CONJUNTOS.setRecNo(r);
        if (dbvalue::toInt(CONJUNTOS.value(QStringLiteral("TRANSACAO"))) == transacao &&
            dbvalue::toString(CONJUNTOS.value(QStringLiteral("UF_ORIGEM"))).trimmed() == origem &&
            dbvalue::toString(CONJUNTOS.value(QStringLiteral("UF_DESTINO"))).trimmed() == destino) {
            dbgConjuntos->setFocus();
            dbgConjuntos->setCurrentIndex(dbgConjuntos->model()->index(r - 1, 2));
            return;
        }
    }
    // The loop moved the dataset to its last record while looking, so without a match it goes back
    // to the first.
    CONJUNTOS.First();
}

void TfrmCadGrupoTributacao::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroBase::Manutencao(dados, tag);
    // The base class acts first; for tag 2 the sets are then closed, so the rows of the group
    // shown before do not stay in the grid.
    if (tag == 2)
        CONJUNTOS.Close();
}

bool TfrmCadGrupoTributacao::Grava()
{
    // A refused permission answers false before anything reaches the saving of the base class.
    if (!PermissaoAlterar())
        return false;
    return CadastroBase::Grava();
}

void TfrmCadGrupoTributacao::AbrirPesquisa()
{
    // The leading :: is needed because this method hides the free function of the same name. An
    // empty answer means nothing was picked and leaves the group on show alone.
    const QString g = ::AbrirPesquisa(QStringLiteral("TPESQUISA_GRUPO_TRIBUTACAO"));
    activateWindow();
    if (!g.isEmpty())
        LerGrupo(g.toInt());
}

// Opens the tax-set form on the current row, or for a new set when novo is true. It does nothing
// without a group or while the group is being edited, and an existing set needs a row with a
// CONJUNTO above zero.
void TfrmCadGrupoTributacao::abrirConjunto(bool novo)
{
    const int grupo = grupoAtual();
    if (grupo <= 0 || editando())
        return;
    const int conjunto = CONJUNTOS.Active() && !CONJUNTOS.IsEmpty() ? int(dbvalue::toInt(CONJUNTOS.value(QStringLiteral("CONJUNTO")))) : 0;
    if (!novo && conjunto <= 0)
        return;
    TfrmCadConjuntoTributacao f;
    // Setting a parent can turn a form into a plain child widget, so the window flags are passed
    // along with Qt::Dialog to keep it a window of its own.
    f.setParent(this, f.windowFlags() | Qt::Dialog);
    TributacaoGrupo = QString::number(grupo);
    // The globals must be filled before ShowModal. Transaction 0 and blank states stand for no set
    // chosen, the same values FormShow above treats as nothing to locate.
    if (novo) {
        TributacaoTransacao = QStringLiteral("0");
        TributacaoUFOrigem.clear();
        TributacaoUFDestino.clear();
    } else {
        TributacaoTransacao = QString::number(dbvalue::toInt(CONJUNTOS.value(QStringLiteral("TRANSACAO"))));
        TributacaoUFOrigem = dbvalue::toString(CONJUNTOS.value(QStringLiteral("UF_ORIGEM"))).trimmed();
        TributacaoUFDestino = dbvalue::toString(CONJUNTOS.value(QStringLiteral("UF_DESTINO"))).trimmed();
    }
    f.ShowModal();
    activateWindow();
    // The sets may have changed in the other form, so they are read again for the same group.
    lerConjuntos(grupo);
}

bool TfrmCadGrupoTributacao::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (w == dbgConjuntos) {
        if (enter) {
            abrirConjunto(false);
            return true;
        }
        if (e->key() == Qt::Key_Insert && !editando()) {
            abrirConjunto(true);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            if (QWidget *c = controle(QStringLiteral("dbCodigo")))
                c->setFocus();
            return true;
        }
    }
    if (w && w->objectName() == QLatin1String("dbCodigo")) {
        if (e->key() == Qt::Key_F1) {
            AbrirPesquisa();
            return true;
        }
        // While a new group is being inserted, Enter skips this lookup and goes to the base class.
        // Otherwise the typed code is read; text that is not a number leaves ok false and is
        // looked up as group 0. After a successful read Enter still reaches the base class.
        if (enter && Dados().State() != DataSetState::Insert) {
            bool ok = false;
            const int grupo = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)->text().trimmed().toInt(&ok) : 0;
            // the code typed over the group on show names the one to read;
            // what was typed into the group goes only when the user agrees
            if (!PodeDescartar()) {
                focar(QStringLiteral("dbCodigo"));
                return true;
            }
            if (!LerGrupo(ok ? grupo : 0)) {
                Dialogs::Information(QStringLiteral("GRUPO INEXISTENTE !!!"));
                return true;
            }
        }
    }
    return CadastroBase::FormKeyDown(e);
}

void TfrmCadGrupoTributacao::Listagem()
{
    DefinicaoListagemFiscal d;
    d.titulo = definicao().tituloListagem;
    d.colunas = QStringLiteral("CODIGO    DESCRICAO");
    d.estiloAntigo = false;
    const QString regua(96, QLatin1Char('-'));
    // The code is padded to four digits and followed by six spaces, so group 7 prints as "0007"
    // and its description starts at column 11, under DESCRICAO in the column titles.
    d.primeiraPagina = {QString::number(grupoAtual()).rightJustified(4, QLatin1Char('0')) + QStringLiteral("      ") +
                            dbvalue::toString(Dados().Active() ? Dados().value(QStringLiteral("DESCRICAO")) : QVariant()),
                        QString(), regua, QStringLiteral("TRANSAÇÃO                                    ORIGEM   DESTINO"),
                        regua};
    d.sql = QStringLiteral("select T.DESCRICAO, C.UF_ORIGEM, C.UF_DESTINO from CONJUNTO_TRIBUTACAO C "
                           "left join TRANSACAO T on T.EMPRESA = C.EMPRESA and T.TRANSACAO = C.TRANSACAO "
                           "where C.EMPRESA = :EMPRESA and C.GRUPO = :GRUPO order by T.DESCRICAO, C.UF_ORIGEM, C.UF_DESTINO");
    d.parametros = {{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("GRUPO"), grupoAtual()}};
    d.detalhe = {{QStringLiteral("DESCRICAO"), -1, 1, ColunaRelatorio::Tipo::Texto, 48},
                 {QStringLiteral("UF_ORIGEM"), -1, 50},
                 {QStringLiteral("UF_DESTINO"), -1, 60}};
    d.empresaComCodigo = true;
    // The new listing replaces and frees the previous one, so a document obtained earlier from
    // Impresso is gone after this.
    listagem_ = ImprimirListagemFiscal(*Consulta().connection(), d);
}

const ReportDocument *TfrmCadGrupoTributacao::Impresso() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}

void TfrmCadGrupoTributacao::Excluir(ClientDataSet &dados)
{
    const int codigo = int(dbvalue::toInt(dados.value(QStringLiteral("GRUPO"))));
    // The count is asked by group code alone, with no company passed. Any count above zero shows
    // the notice with the number and returns before the base class deletes.
    if (const int n = ConjuntosDoGrupo(*Consulta().connection(), codigo)) {
        Dialogs::Information(AvisoEmUso(QStringLiteral("O Grupo de Tributação"), n));
        return;
    }
    CadastroBase::Excluir(dados);
}
