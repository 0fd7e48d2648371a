#include "help_form.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/system_routines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QLabel *painel(QStatusBar *barra, const char *nome, int largura)
{
    auto *l = new QLabel(barra);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    barra->addWidget(l);
    return l;
}

const QString TextoNovo = QStringLiteral("Digite o Texto Aqui...");

} // namespace

TAjuda::TAjuda(Connection *conexao, QWidget *parent) : Form(parent), conexao_(conexao)
{
    setObjectName(QStringLiteral("Ajuda"));
    setCaption(QStringLiteral("Ajuda na Célula"));
    setKeyPreview(true);

    auto *raiz = new QVBoxLayout(this);
    memAjuda = new QPlainTextEdit(this);
    memAjuda->setObjectName(QStringLiteral("memAjuda"));
    raiz->addWidget(memAjuda, 1);

    auto *linha = new QHBoxLayout;
    cmdEditar = new QPushButton(QStringLiteral("&Editar (F3)"), this);
    cmdEditar->setObjectName(QStringLiteral("cmdEditar"));
    cmdEditar->setAutoDefault(false);
    linha->addStretch();
    linha->addWidget(cmdEditar);
    raiz->addLayout(linha);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnlSituacao = painel(StatusBar1, "pnlSituacao", 110);
    pnlCaps = painel(StatusBar1, "pnlCaps", 95);
    pnlNum = painel(StatusBar1, "pnlNum", 95);
    pnlInsert = painel(StatusBar1, "pnlInsert", 50);
    pnlLinha = painel(StatusBar1, "pnlLinha", 60);
    pnlColuna = painel(StatusBar1, "pnlColuna", 60);
    raiz->addWidget(StatusBar1);

    connect(cmdEditar, &QPushButton::clicked, this, [this] { Editar(); });
    connect(memAjuda, &QPlainTextEdit::cursorPositionChanged, this, [this] { atualizarPosicao(); });
    resize(560, 320);
}

Connection *TAjuda::conexao() const
{
    if (conexao_)
        return conexao_;
    if (!VIVudorov)
        throw std::runtime_error("Sem conexão com o banco de dados.");
    return &VIVudorov->CONEXAO;
}

void TAjuda::FormShow()
{
    form_ = FormularioAtivo.trimmed();
    objeto_ = ControleAtivo.trimmed();
    if (objeto_.isEmpty())
        objeto_ = QStringLiteral("FORM"); // no control had the focus: the whole screen
    setCaption(objeto_.compare(QLatin1String("FORM"), Qt::CaseInsensitive) == 0 ? QStringLiteral("AJUDA DA TELA")
                                                                                 : QStringLiteral("AJUDA DA CELULA"));
    editando_ = false;
    memAjuda->clear();
    existe_ = ler();
    memAjuda->setReadOnly(true);
    cmdEditar->setVisible(true);
    pnlSituacao->setText(QStringLiteral("Somente leitura"));
    if (UsuarioSuper.trimmed() == QLatin1String("S"))
        permitirEdicao();
    atualizarTeclas();
    atualizarPosicao();
    memAjuda->setFocus();
    Form::FormShow();
}

bool TAjuda::ler()
{
    Query q(conexao());
    q.setSQL(QStringLiteral("select * from ajuda where form = :form and objeto = :objeto"));
    q.setParam(QStringLiteral("form"), form_);
    q.setParam(QStringLiteral("objeto"), objeto_);
    q.Open();
    if (q.IsEmpty())
        return false;
    memAjuda->setPlainText(dbvalue::toString(q.value(QStringLiteral("TEXTO"))));
    return true;
}

void TAjuda::inserir()
{
    Query q(conexao());
    q.setSQL(QStringLiteral("Insert Into Ajuda(Form,Objeto,Texto) Values(:Form,:Objeto,:Texto)"));
    q.setParam(QStringLiteral("Form"), form_);
    q.setParam(QStringLiteral("Objeto"), objeto_);
    q.setParam(QStringLiteral("Texto"), TextoNovo);
    q.ExecSQL();
}

void TAjuda::permitirEdicao()
{
    if (existe_) {
        pnlSituacao->setText(QStringLiteral("Editando..."));
    } else {
        try {
            inserir();
            pnlSituacao->setText(QStringLiteral("Incluindo..."));
        } catch (const DbError &e) {
            // another workstation wrote the row meanwhile: edit that one
            if (e.kind() != DbError::Kind::UniqueKey)
                throw;
            ler();
            pnlSituacao->setText(QStringLiteral("Editando..."));
        }
        existe_ = true;
    }
    editando_ = true;
    memAjuda->setReadOnly(false);
    cmdEditar->setVisible(false);
}

bool TAjuda::Editar()
{
    if (editando_)
        return true;
    // a release left from earlier counts for nothing; a release form that is
    // not available releases nothing
    LiberadoSupervisor = false;
    const bool aberta = AbrirFormulario(QStringLiteral("TfrmLiberacao"));
    const bool liberado = aberta && (LiberadoSupervisor || UsuarioSuper.trimmed() == QLatin1String("S"));
    LiberadoSupervisor = false; // one release, one use
    if (!liberado)
        return false;
    permitirEdicao();
    memAjuda->setFocus();
    return true;
}

void TAjuda::Sair()
{
    if (editando_) {
        const QString texto = memAjuda->toPlainText();
        if (texto.isEmpty()) {
            Dialogs::Information(QStringLiteral("Informe o Texto de Ajuda"));
            memAjuda->setFocus();
            return;
        }
        Query q(conexao());
        q.setSQL(QStringLiteral("Update Ajuda Set Texto = :Texto Where Form = :Form and Objeto = :Objeto"));
        q.setParam(QStringLiteral("Texto"), texto);
        q.setParam(QStringLiteral("Form"), form_);
        q.setParam(QStringLiteral("Objeto"), objeto_);
        if (q.ExecSQL() == 0) {
            // the row was deleted meanwhile
            Query i(conexao());
            i.setSQL(QStringLiteral("Insert Into Ajuda(Form,Objeto,Texto) Values(:Form,:Objeto,:Texto)"));
            i.setParam(QStringLiteral("Form"), form_);
            i.setParam(QStringLiteral("Objeto"), objeto_);
            i.setParam(QStringLiteral("Texto"), texto);
            i.ExecSQL();
        }
    }
    Close();
}

bool TAjuda::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Sair();
        return true;
    }
    if (e->key() == Qt::Key_F3) {
        Editar();
        return true;
    }
    // the toggles are read once the key has done its work
    QTimer::singleShot(0, this, [this] { atualizarTeclas(); });
    return Form::FormKeyDown(e);
}

void TAjuda::atualizarTeclas()
{
    pnlCaps->setText(TeclaLigada(TeclaCapsLock) ? QStringLiteral("Caps Lock On") : QStringLiteral("Caps Lock Off"));
    pnlNum->setText(TeclaLigada(TeclaNumLock) ? QStringLiteral("Num Lock On") : QStringLiteral("Num Lock Off"));
    pnlInsert->setText(TeclaLigada(TeclaInsert) ? QStringLiteral("Insert") : QString());
}

void TAjuda::atualizarPosicao()
{
    const QTextCursor c = memAjuda->textCursor();
    pnlLinha->setText(QStringLiteral("Lin: %1").arg(c.blockNumber() + 1));
    pnlColuna->setText(QStringLiteral("Col: %1").arg(c.positionInBlock() + 1));
}
