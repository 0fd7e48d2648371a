#include "small_dialogs.h"

#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/colors.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

QFont fontePixels(int pixels, bool negrito = false)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

} // namespace

// ------------------------------------------------------------ TfrmDialago

TfrmDialago *frmDialago = nullptr;

namespace {
struct RegistroDialago {
    RegistroDialago()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TfrmDialago"), [] {
            auto f = std::shared_ptr<TfrmDialago>(new TfrmDialago, [](TfrmDialago *p) {
                if (frmDialago == p)
                    frmDialago = nullptr;
                delete p;
            });
            frmDialago = f.get();
            return std::static_pointer_cast<void>(f);
        });
    }
} g_registroDialago;
} // namespace

TfrmDialago::TfrmDialago(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmDialago"));
    setCaption(QStringLiteral("Aviso"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowOpacity(240.0 / 255.0);
    setKeyPreview(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, StringToColor(QStringLiteral("$00585858")));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto *outer = new QVBoxLayout(this);
    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::NoFrame);
    Panel->setFixedSize(657, 281);
    outer->addStretch(1);
    outer->addWidget(Panel, 0, Qt::AlignCenter);
    outer->addStretch(1);

    auto *v = new QVBoxLayout(Panel);
    auto *top = new QHBoxLayout;
    lblSorriso = new QLabel(QStringLiteral(":)"), Panel);
    lblSorriso->setObjectName(QStringLiteral("lblSorriso"));
    lblAviso = new QLabel(QStringLiteral("Aviso"), Panel);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    for (QLabel *l : {lblSorriso, lblAviso}) {
        l->setFont(fontePixels(40));
        l->setStyleSheet(QStringLiteral("color: white;"));
    }
    top->addWidget(lblSorriso);
    top->addSpacing(16);
    top->addWidget(lblAviso);
    top->addStretch(1);
    v->addLayout(top);
    Mensagem = new QPlainTextEdit(Panel);
    Mensagem->setObjectName(QStringLiteral("Mensagem"));
    Mensagem->setReadOnly(true);
    Mensagem->setFrameShape(QFrame::NoFrame);
    Mensagem->setFont(fontePixels(20));
    Mensagem->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: #585858; }"));
    Mensagem->setFocusPolicy(Qt::NoFocus);
    v->addWidget(Mensagem, 1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), Panel);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFlat(true);
    cmdOK->setMinimumSize(120, 36);
    cmdOK->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 1px solid white; }"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    v->addWidget(cmdOK, 0, Qt::AlignRight);
}

void TfrmDialago::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    cmdOK->setFocus();
    Form::FormShow();
}

bool TfrmDialago::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setModalResult(mrOk);
        return true;
    case Qt::Key_Escape:
        Close();
        return true;
    default:
        return Form::FormKeyDown(e);
    }
}

void TfrmDialago::FormClose(CloseAction &action)
{
    Mensagem->clear();
    Form::FormClose(action);
}

// ------------------------------------------------------------ fixed alerts

TfrmAlertaFixo::TfrmAlertaFixo(const QString &classe, const QString &texto, int largura, QWidget *parent)
    : Form(parent)
{
    setObjectName(classe);
    setCaption(QStringLiteral("Alerta"));
    setFixedSize(largura, 147);
    auto *v = new QVBoxLayout(this);
    lblAtencao = new QLabel(QStringLiteral("Atenção"), this);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    lblAtencao->setFont(fontePixels(20, true));
    lblAtencao->setStyleSheet(QStringLiteral("color: #C00000;"));
    lblMensagem = new QLabel(texto, this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFont(fontePixels(18, true));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    v->addWidget(lblAtencao);
    v->addWidget(lblMensagem);
    v->addWidget(cmdOK, 0, Qt::AlignRight);
}

void TfrmAlertaFixo::FormShow()
{
    // centred on the form that opened it (the active one, when the
    // launcher opened it)
    QWidget *owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (owner && owner != this)
        move(owner->geometry().center() - rect().center());
    cmdOK->setFocus();
    Form::FormShow();
}

TfrmRegistro_Inexistente::TfrmRegistro_Inexistente(QWidget *parent)
    : TfrmAlertaFixo(QStringLiteral("TfrmRegistro_Inexistente"), QStringLiteral("Lançamento não localizado !!!"), 557,
                     parent)
{
}

TfrmRegistro_Cadastrado::TfrmRegistro_Cadastrado(QWidget *parent)
    : TfrmAlertaFixo(QStringLiteral("TfrmRegistro_Cadastrado"), QStringLiteral("Lançamento localizado !!!"), 531,
                     parent)
{
}

// ------------------------------------------------------------ TFrmAlerta

TFrmAlerta::TFrmAlerta(Connection *conexao, QWidget *parent) : Form(parent)
{
    if (!conexao) {
        if (!VIVudorov)
            throw std::logic_error("alerta sem conexão: o módulo de dados principal não foi criado");
        conexao = &VIVudorov->CONEXAO;
    }
    SQL_Alerta.setConnection(conexao);
    SQL_BANCO.setConnection(conexao);
    setObjectName(QStringLiteral("TFrmAlerta"));
    setCaption(QStringLiteral("Alerta do Sistema"));
    setNavigationKeys(true);
    auto *v = new QVBoxLayout(this);
    gbPagar = new QGroupBox(QStringLiteral("Sistema Conta Pagar"), this);
    gbPagar->setObjectName(QStringLiteral("gbPagar"));
    auto *g = new QVBoxLayout(gbPagar);
    cmdContasPagar = new QPushButton(QStringLiteral("Contas que vencem em 5 dia(s)"), gbPagar);
    cmdContasPagar->setObjectName(QStringLiteral("cmdContasPagar"));
    cmdPagarAtrasada = new QPushButton(QStringLiteral("Contas Atrasadas"), gbPagar);
    cmdPagarAtrasada->setObjectName(QStringLiteral("cmdPagarAtrasada"));
    cmdPagarAtrasada->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(cmdContasPagar);
    g->addWidget(cmdPagarAtrasada);
    v->addWidget(gbPagar);
    Button1 = new QPushButton(QStringLiteral("Processar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TFrmAlerta::Processar);
    v->addWidget(Button1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(StatusBar1);

    // open amounts due within the horizon and overdue, of the working company
    SQL_Alerta.setSQL(QStringLiteral(
        "SELECT "
        " (SELECT COUNT(*) FROM PAGAR_PARCELA PP JOIN PAGAR P ON P.PAGAR = PP.PAGAR"
        "   WHERE P.EMPRESA = CAST(:EMPRESA AS INTEGER) AND PP.VALOR_PAGO IS NULL"
        "   AND PP.VENCIMENTO BETWEEN CURRENT_DATE AND CURRENT_DATE + CAST(:DIA_PAGAR AS INTEGER)) AS PAGAR_VENCER,"
        " (SELECT COALESCE(SUM(PP.VALOR), 0) FROM PAGAR_PARCELA PP JOIN PAGAR P ON P.PAGAR = PP.PAGAR"
        "   WHERE P.EMPRESA = CAST(:EMPRESA AS INTEGER) AND PP.VALOR_PAGO IS NULL AND PP.VENCIMENTO < CURRENT_DATE) AS PAGAR_ATRASADO,"
        " (SELECT COUNT(*) FROM RECEBER_PARCELA RP JOIN RECEBER R ON R.RECEBER = RP.RECEBER"
        "   WHERE R.EMPRESA = CAST(:EMPRESA AS INTEGER) AND RP.VALOR_RECEBIDO IS NULL"
        "   AND RP.VENCIMENTO BETWEEN CURRENT_DATE AND CURRENT_DATE + CAST(:DIA_RECEBER AS INTEGER)) AS RECEBER_VENCER,"
        " (SELECT COUNT(*) FROM CHEQUE C WHERE C.EMPRESA = CAST(:EMPRESA AS INTEGER) AND COALESCE(C.BAIXADO, 'N') = 'N'"
        "   AND C.VENCIMENTO <= CURRENT_DATE + CAST(:DIA_CHEQUE AS INTEGER)) AS CHEQUE_VENCER,"
        " (SELECT COUNT(*) FROM CHEQUE C WHERE C.EMPRESA = CAST(:EMPRESA AS INTEGER) AND C.DEVOLVIDO = 'S') AS CHEQUE_DEVOLVIDO"
        " FROM RDB$DATABASE"));
    SQL_BANCO.setSQL(QStringLiteral(
        "SELECT C.BANCO, C.AGENCIA, C.CONTA, COUNT(*) AS QUANTIDADE, SUM(C.VALOR) AS VALOR FROM CHEQUE C"
        " WHERE C.EMPRESA = CAST(:EMPRESA AS INTEGER) AND COALESCE(C.BAIXADO, 'N') = 'N' AND C.VENCIMENTO <= CURRENT_DATE + 7"
        " GROUP BY C.BANCO, C.AGENCIA, C.CONTA"));
}

void TFrmAlerta::Processar()
{
    if (Processando)
        Processando->Mostrar();
    struct Fim {
        ~Fim()
        {
            if (Processando)
                Processando->hide();
        }
    } fim;
    SQL_Alerta.Close();
    SQL_Alerta.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    for (const char *p : {"DIA_PAGAR", "DIA_RECEBER", "DIA_CHEQUE"})
        SQL_Alerta.setParam(QString::fromLatin1(p), 5);
    SQL_Alerta.Open();
    SQL_BANCO.Close();
    SQL_BANCO.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    SQL_BANCO.Open();
}

// ------------------------------------------------------------ TfrmBlocoNotas

TfrmBlocoNotas::TfrmBlocoNotas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmBlocoNotas"));
    setCaption(QStringLiteral("Bloco Notas"));
    setFixedSize(910, 442);
    setKeyPreview(true);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Nota = new QPlainTextEdit(this);
    Nota->setObjectName(QStringLiteral("Nota"));
    Nota->setFont(fontePixels(19, true));
    Nota->setStyleSheet(QStringLiteral("color: blue;"));
    v->addWidget(Nota);
}

bool TfrmBlocoNotas::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}
