/*
 * Copies an existing tax set to another key. The upper half shows the source, read-only, and the
 * lower half takes the new company, transaction, group and states. FormShow fills both from
 * origem_, FormKeyDown serves searches and names while the user types, and Replicar passes the
 * fields to ReplicarConjunto, which does the writing and answers with a result. The database is
 * reached through the main data module's connection, which must exist by the time the form is
 * shown.
 */
#include "tax_set_replication_form.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Throws instead of following a null pointer when the main data module does not exist. FormShow,
// the name look-ups and Replicar all come through here.
Connection &conexao()
{
    if (!VIVudorov)
        throw std::logic_error("replicação sem o módulo de dados");
    return VIVudorov->CONEXAO;
}

QLineEdit *edit(QWidget *dono, const char *nome, bool leitura, int largura = 70)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    e->setMaximumWidth(largura);
    return e;
}

QLabel *rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// a field with the name beside it, as one row of a form layout
QWidget *comNome(QWidget *dono, QLineEdit *e, QLabel *l)
{
    auto *w = new QWidget(dono);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(e);
    if (l)
        h->addWidget(l, 1);
    return w;
}

// Text that is not a whole number gives 0, as toInt does: "12" is 12, while "" and "12a" are both
// 0. An empty field therefore reaches the look-ups and ReplicarConjunto as code 0.
int inteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }

} // namespace

// Only builds the widgets and connects them; no data is read until FormShow, so the form can be
// constructed before a connection is needed.
TfrmReplicarConjunto::TfrmReplicarConjunto(const ChaveConjunto &origem, QWidget *parent) : Form(parent), origem_(origem)
{
    setObjectName(QStringLiteral("TfrmReplicarConjunto"));
    setCaption(QStringLiteral("Replicação de Conjuntos"));
    setNavigationKeys(true);
    auto *root = new QVBoxLayout(this);

    auto *existente = new QGroupBox(QStringLiteral("Transação Existente"), this);
    existente->setObjectName(QStringLiteral("gbExistente"));
    auto *fe = new QFormLayout(existente);
    edtEmpresaExistente = edit(existente, "edtEmpresaExistente", true);
    lblNomeEmpresaExistente = rotulo(existente, "lblNomeEmpresaExistente");
    edtTransacaoExistente = edit(existente, "edtTransacaoExistente", true);
    lblNomeTransacaoExistente = rotulo(existente, "lblNomeTransacaoExistente");
    edtGrupoExistente = edit(existente, "edtGrupoExistente", true);
    lblNomeGrupoExistente = rotulo(existente, "lblNomeGrupoExistente");
    edtConjuntoExistente = edit(existente, "edtConjuntoExistente", true);
    edtOrigemExistente = edit(existente, "edtOrigemExistente", true, 40);
    edtDestinoExistente = edit(existente, "edtDestinoExistente", true, 40);
    fe->addRow(QStringLiteral("Empresa"), comNome(existente, edtEmpresaExistente, lblNomeEmpresaExistente));
    fe->addRow(QStringLiteral("Transação"), comNome(existente, edtTransacaoExistente, lblNomeTransacaoExistente));
    fe->addRow(QStringLiteral("Grupo Tributação"), comNome(existente, edtGrupoExistente, lblNomeGrupoExistente));
    fe->addRow(QStringLiteral("Conjunto"), edtConjuntoExistente);
    fe->addRow(QStringLiteral("Origem"), edtOrigemExistente);
    fe->addRow(QStringLiteral("Destino"), edtDestinoExistente);
    // The source fields are out of the focus order, so neither Tab nor a click stops on them and
    // the keyboard stays with the new key.
    for (QLineEdit *e : {edtEmpresaExistente, edtTransacaoExistente, edtGrupoExistente, edtConjuntoExistente,
                         edtOrigemExistente, edtDestinoExistente})
        e->setFocusPolicy(Qt::NoFocus);
    root->addWidget(existente);

    auto *nova = new QGroupBox(QStringLiteral("Transação Nova"), this);
    nova->setObjectName(QStringLiteral("gbNova"));
    auto *fn = new QFormLayout(nova);
    edtEmpresa = edit(nova, "edtEmpresa", false);
    edtTransacao = edit(nova, "edtTransacao", false);
    lblNomeTransacao = rotulo(nova, "lblNomeTransacao");
    edtGrupo = edit(nova, "edtGrupo", false);
    lblNomeGrupo = rotulo(nova, "lblNomeGrupo");
    edtOrigem = edit(nova, "edtOrigem", false, 40);
    edtDestino = edit(nova, "edtDestino", false, 40);
    for (QLineEdit *e : {edtOrigem, edtDestino}) {
        e->setMaxLength(2);
        // textEdited is sent for the user's typing but not for setText, so writing the upper-case
        // text back does not call this again. With textChanged the slot would re-enter itself.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) { e->setText(t.toUpper()); });
    }
    fn->addRow(QStringLiteral("Empresa"), edtEmpresa);
    fn->addRow(QStringLiteral("Transação"), comNome(nova, edtTransacao, lblNomeTransacao));
    fn->addRow(QStringLiteral("Grupo Tributação"), comNome(nova, edtGrupo, lblNomeGrupo));
    fn->addRow(QStringLiteral("Origem"), edtOrigem);
    fn->addRow(QStringLiteral("Destino"), edtDestino);
    root->addWidget(nova);

    auto *botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnOk, btnSair}) {
        // In a Qt dialog an autoDefault button can take Enter as a click; here Enter belongs to
        // the fields, where FormKeyDown uses it to refresh the names.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    root->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    root->addWidget(SB);
    // The result is dropped and the form stays open after a success, so one source can be copied
    // to several keys in turn.
    connect(btnOk, &QPushButton::clicked, this, [this] { Replicar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmReplicarConjunto::FormShow()
{
    Form::FormShow();
    Connection &c = conexao();
    ::Query q(&c);
    // The left join keeps the set's row, and with it the two states, even when the company has no
    // row in EMPRESA; only the name would then be lacking.
    q.setSQL(QStringLiteral("select C.UF_ORIGEM, C.UF_DESTINO, E.FANTASIA from CONJUNTO_TRIBUTACAO C "
                            "left join EMPRESA E on E.EMPRESA = C.EMPRESA where C.EMPRESA = :EMPRESA and "
                            "C.TRANSACAO = :TRANSACAO and C.GRUPO = :GRUPO and C.CONJUNTO = :CONJUNTO"));
    q.setParam(QStringLiteral("EMPRESA"), origem_.empresa);
    q.setParam(QStringLiteral("TRANSACAO"), origem_.transacao);
    q.setParam(QStringLiteral("GRUPO"), origem_.grupo);
    q.setParam(QStringLiteral("CONJUNTO"), origem_.conjunto);
    q.Open();
    const QString origem = dbvalue::toString(q.value(QStringLiteral("UF_ORIGEM"))).trimmed();
    edtEmpresaExistente->setText(QString::number(origem_.empresa));
    lblNomeEmpresaExistente->setText(dbvalue::toString(q.value(QStringLiteral("FANTASIA"))).trimmed());
    edtTransacaoExistente->setText(QString::number(origem_.transacao));
    lblNomeTransacaoExistente->setText(LerTransacaoFiscal(c, origem_.empresa, origem_.transacao).descricao);
    edtGrupoExistente->setText(QString::number(origem_.grupo));
    lblNomeGrupoExistente->setText(NomeGrupoTributacao(c, origem_.grupo));
    edtConjuntoExistente->setText(QString::number(origem_.conjunto));
    edtOrigemExistente->setText(origem);
    edtDestinoExistente->setText(dbvalue::toString(q.value(QStringLiteral("UF_DESTINO"))).trimmed());

    // The new key starts as the source's with the destination state left empty, since the same
    // five values would name the source again. A set from SP to MG opens with "SP" and a blank to
    // fill in.
    edtEmpresa->setText(QString::number(origem_.empresa));
    edtTransacao->setText(QString::number(origem_.transacao));
    edtGrupo->setText(QString::number(origem_.grupo));
    edtOrigem->setText(origem);
    edtDestino->clear();
    // Both read the codes back from the edits, so they must come after the texts above are set.
    nomeTransacao();
    nomeGrupo();
    edtEmpresa->setFocus();
}

// Transactions are looked up per company, so the name depends on two fields, whereas a tax group
// is found by its code alone.
void TfrmReplicarConjunto::nomeTransacao()
{
    lblNomeTransacao->setText(LerTransacaoFiscal(conexao(), inteiro(edtEmpresa), inteiro(edtTransacao)).descricao);
}

void TfrmReplicarConjunto::nomeGrupo() { lblNomeGrupo->setText(NomeGrupoTributacao(conexao(), inteiro(edtGrupo))); }

void TfrmReplicarConjunto::status(const QString &texto)
{
    SB->showMessage(texto);
}

// Runs one replication and tells the user how it ended. On a refusal the status is cleared, the
// reason shown and the focus put back on the company, with ultimo_ left as it was.
bool TfrmReplicarConjunto::Replicar()
{
    // The set number is passed as 0 because the user does not choose it; the number of the set
    // written comes back in r.conjunto.
    const ChaveConjunto destino{inteiro(edtEmpresa), inteiro(edtTransacao), inteiro(edtGrupo), 0};
    status(QStringLiteral("Aguarde..."));
    const ResultadoReplicacao r = ReplicarConjunto(conexao(), origem_, destino, edtOrigem->text(), edtDestino->text(),
                                                   NomeProprio(UsuarioAtual), NomeTerminal);
    if (!r.gravou) {
        status(QString());
        Dialogs::Information(r.mensagem);
        edtEmpresa->setFocus();
        return false;
    }
    ultimo_ = r.conjunto;
    status(QStringLiteral("Concluido..."));
    if (!r.mensagem.isEmpty())
        Dialogs::Information(r.mensagem); // the notice of a set saved as it is
    Dialogs::Information(QStringLiteral("Concluído !!!"));
    return true;
}

bool TfrmReplicarConjunto::FormKeyDown(QKeyEvent *e)
{
    // Taken before the search window opens, because the focus may have moved by the time the
    // choice comes back and the text must go to the field where F1 was pressed.
    QWidget *w = focusWidget();
    if (e->key() == Qt::Key_F1) {
        // Fields without a search, the company among them, give nullptr, and F1 then goes on to
        // the base form.
        const char *pesquisa = w == edtTransacao ? "TPESQUISA_TRANSACAO"
                               : w == edtGrupo   ? "TPESQUISA_GRUPO_TRIBUTACAO"
                               : (w == edtOrigem || w == edtDestino) ? "TPESQUISA_ESTADO"
                                                                      : nullptr;
        if (pesquisa) {
            const QString escolhido = AbrirPesquisa(QString::fromLatin1(pesquisa));
            activateWindow();
            // An empty answer leaves the field untouched. The cast holds because a search name is
            // set only when w is one of the four edits compared above.
            if (!escolhido.isEmpty())
                static_cast<QLineEdit *>(w)->setText(escolhido);
            return true;
        }
    }
    // Enter refreshes the name beside the field but is not consumed: the key still reaches
    // Form::FormKeyDown below.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (w == edtTransacao)
            nomeTransacao();
        else if (w == edtGrupo)
            nomeGrupo();
    }
    return Form::FormKeyDown(e);
}
