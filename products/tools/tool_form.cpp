/*
 * Builds the common layout of the tool forms and runs their code edits. FormKeyDown sends F1 and
 * Enter in a code edit to its CampoComPainel, where Localizar looks the code up and stores it as
 * confirmed; exigir later hands out that stored code without asking the database again. Any change
 * of the text in between drops it, so a run has to call exigir when it starts.
 */
#include "tool_form.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CampoComPainel::CampoComPainel(QWidget *pai, DefinicaoCodigo def) : def_(std::move(def))
{
    edit = ComNome(new QLineEdit(pai), def_.edit);
    painel = ComNome(new QLabel(pai), def_.painel);
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setMinimumWidth(260);
    if (!def_.pesquisa.isEmpty())
        edit->setToolTip(QStringLiteral("Pressione [F1]"));
    // textChanged also fires for setText, so a code picked in the search needs Enter just like a
    // typed one. The lambda holds this, so the object must stay at its address; the form keeps it
    // by pointer.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        if (!localizando_)
            confirmado_.reset();
    });
}

bool CampoComPainel::Localizar(Connection &c)
{
    // Dropped before the lookup, so a code without a row, or an exception from the query, leaves
    // nothing confirmed.
    confirmado_.reset();
    bool ok = false;
    // Empty text, letters or a number too large for long long make ok false: no query runs and the
    // text ends as not found. " 12 " is read as 12, "12a" is refused.
    const long long codigo = edit->text().trimmed().toLongLong(&ok);
    std::optional<QString> descricao;
    if (ok) {
        sql_nomeado::LinhaLida l(c, def_.sql);
        l.p("CODIGO", qlonglong(codigo));
        if (l.q.FindParam(QStringLiteral("EMPRESA")))
            l.p("EMPRESA", EmpresaAtual);
        // The optional tells a row with a blank description, which still confirms the code, from
        // no row at all.
        if (l.abrir())
            descricao = dbvalue::toString(l.q.rows().front().front()).trimmed();
    }
    if (descricao) {
        painel->setText(*descricao);
        confirmado_ = codigo;
        return true;
    }
    if (def_.limparPainel)
        painel->clear();
    switch (def_.aviso) {
    case DefinicaoCodigo::Aviso::ExibirAviso:
        ExibirAviso(def_.textoAviso);
        break;
    case DefinicaoCodigo::Aviso::Caixa:
        Dialogs::Warning(def_.textoAviso);
        break;
    case DefinicaoCodigo::Aviso::Nenhum:
        break;
    }
    return false;
}

void CampoComPainel::Pesquisar()
{
    if (def_.pesquisa.isEmpty())
        return;
    const QString pick = AbrirPesquisa(def_.pesquisa);
    // An empty pick leaves the text, and with it a confirmation already given, as it was.
    if (!pick.isEmpty())
        edit->setText(pick);
    edit->setFocus();
}

FormFerramenta::FormFerramenta(Connection *conexao, QWidget *parent) : Form(parent), conexao_(conexao)
{
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    campos_ = new QFormLayout;
    raiz->addLayout(campos_);
    botoes_ = new QHBoxLayout;
    botoes_->addStretch(1);
    raiz->addLayout(botoes_);
    stbStatus = ComNome(new QLabel(this), "stbStatus");
    stbStatus->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(stbStatus);
}

FormFerramenta::~FormFerramenta()
{
    // The edits and panels are children of the form and go with it, but CampoComPainel is no
    // QObject, so it is deleted here.
    for (CampoComPainel *c : codigos_)
        delete c;
}

Connection &FormFerramenta::conexao() const { return ConexaoDoFormulario(conexao_); }

CampoComPainel *FormFerramenta::codigo(const QString &edit) const
{
    for (CampoComPainel *c : codigos_)
        if (c->edit->objectName() == edit)
            return c;
    return nullptr;
}

CampoComPainel *FormFerramenta::adicionarCodigo(const DefinicaoCodigo &def)
{
    auto *c = new CampoComPainel(this, def);
    codigos_.push_back(c);
    auto *linha = new QHBoxLayout;
    linha->addWidget(c->edit);
    linha->addWidget(c->painel, 1);
    campos_->addRow(def.rotulo, linha);
    return c;
}

QLineEdit *FormFerramenta::adicionarTexto(const char *nome, const QString &rotulo, const QString &inicial)
{
    auto *e = ComNome(new QLineEdit(inicial, this), nome);
    campos_->addRow(rotulo, e);
    return e;
}

QPushButton *FormFerramenta::adicionarBotao(const char *nome, const QString &texto)
{
    QPushButton *b = BotaoForm(this, nome, texto);
    botoes_->addWidget(b);
    return b;
}

std::optional<long long> FormFerramenta::exigir(CampoComPainel *c)
{
    if (const auto codigo = c->confirmado())
        return codigo;
    Dialogs::Warning(QStringLiteral("Informe %1 e confirme com <Enter> !").arg(c->def().nome));
    c->edit->setFocus();
    return std::nullopt;
}

Decimal FormFerramenta::valor(const QLineEdit *e, bool vazioZero)
{
    const QString t = e->text().trimmed();
    // With vazioZero false, an empty text goes on to Decimal::parse like any other.
    if (t.isEmpty() && vazioZero)
        return Decimal(0);
    if (const auto v = Decimal::parse(t))
        return *v;
    throw ErroConversao(QStringLiteral("'%1' não é um valor válido").arg(t));
}

void FormFerramenta::tratarErro(std::exception_ptr e)
{
    if (ObjTrataErro) {
        ObjTrataErro->TratarExcecao(this, e);
        return;
    }
    try {
        // An exception_ptr can be read only by throwing it again, so e must not be null.
        std::rethrow_exception(e);
    } catch (const std::exception &err) {
        Dialogs::Error(QString::fromUtf8(err.what()));
    }
}

void FormFerramenta::status(const QString &texto)
{
    stbStatus->setText(texto);
    // Lets the label repaint while a long run holds the event loop; user input stays out, so a
    // click cannot start a second run in the middle of the first.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool FormFerramenta::FormKeyDown(QKeyEvent *e)
{
    for (CampoComPainel *c : codigos_) {
        if (QApplication::focusWidget() != c->edit)
            continue;
        if (e->key() == Qt::Key_F1) {
            c->Pesquisar();
            return true;
        }
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            try {
                if (c->Localizar(conexao()))
                    SelectNext();
                else
                    c->edit->setFocus();
            } catch (...) {
                // Caught here because Qt does not support exceptions leaving an event handler. The
                // key still counts as handled, and the focus does not move on.
                tratarErro(std::current_exception());
            }
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
