/*
 * Lays out and fills the indicators screen from two static tables, one for figures with a count,
 * an amount and a button, the other for plain register counts. The constructor creates a label for
 * each table entry and files it in rotulos_ under its object name; mostrar rebuilds the same names
 * to write the values. Processing copies the period, reads figuras_ through LerIndicadores and
 * then calls mostrar. The period also goes as text into DataInicial and DataFinal, which is
 * refreshed before a button opens its form.
 */
#include "indicators_form.h"

#include "core/access/form_launcher.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry drives the whole grid row: the names of its widgets, its caption, the form behind its
// button and the value it shows.
struct Figura {
    const char *nome;   // of the labels and the button: lblQtd<nome>, lblValor<nome>, cmd<nome>
    const char *rotulo;
    const char *abre;   // the form its button opens
    // A pointer to member, so that one loop can read any figure as figuras_.*f.campo.
    Indicador Indicadores::*campo;
};

// The order here is the order on screen. The first column builds object names and must stay
// unique, or two rows would share one key in rotulos_; it need not match the field name, as
// "ChequePre" and chequesPre show. Captions hold accents and are decoded as UTF-8.
const Figura kFiguras[] = {
    {"ContasPagar", "Contas a Pagar", "TRELPAGARPERIODO", &Indicadores::contasPagar},
    {"ContasPagas", "Contas Baixadas", "TRELPAGASPERIODO", &Indicadores::contasPagas},
    {"ChequesCompensar", "Cheques a Compensar", "TfrmConsulta_Cheque_Conciliar", &Indicadores::chequesCompensar},
    {"ChequeCompensado", "Cheques Compensado", "TRelCheque_Compensado", &Indicadores::chequesCompensado},
    {"ContasReceber", "Contas a Receber", "TRELRECEBERPERIODO", &Indicadores::contasReceber},
    {"ContasRecebidas", "Contas Baixadas", "TRELRECEBIDASPERIODO", &Indicadores::contasRecebidas},
    {"ChequePre", "Cheques Pré-datado", "TRELCHEQUERECEBER", &Indicadores::chequesPre},
    {"ChequeBaixado", "Cheques Baixado", "TRELLOTE_CHEQUE", &Indicadores::chequesBaixado},
};

// Unlike in Figura, nome is the complete object name here, with no prefix added.
struct Contagem {
    const char *nome, *grupo, *rotulo;
    int Indicadores::*campo;
};

// Entries of one group must stay next to each other: the constructor starts a new line whenever
// the group changes, so a scattered group would get several lines.
const Contagem kContagens[] = {
    {"lblClientesAtivos", "Clientes", "Ativo(s)", &Indicadores::clientesAtivos},
    {"lblClientesBloqueados", "Clientes", "Bloqueado(s)", &Indicadores::clientesBloqueados},
    {"lblFornecedoresAtivos", "Fornecedores", "Ativo(s)", &Indicadores::fornecedoresAtivos},
    {"lblFornecedoresBloqueados", "Fornecedores", "Bloqueado(s)", &Indicadores::fornecedoresBloqueados},
    {"lblProdutos", "Produtos", "Tabela", &Indicadores::produtos},
    {"lblProdutosAtivos", "Produtos", "Ativo(s)", &Indicadores::produtosAtivos},
    {"lblProdutosInativos", "Produtos", "Inativo(s)", &Indicadores::produtosInativos},
};

QLabel *painel(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QDateEdit *seletor(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

TfrmIndicadores::TfrmIndicadores(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmIndicadores"));
    setCaption(QStringLiteral("Indicadores"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);

    auto *periodo = new QHBoxLayout;
    txtDataInicial = seletor(this, "txtDataInicial");
    txtDataFinal = seletor(this, "txtDataFinal");
    pnlDiaInicial = painel(this, QStringLiteral("pnlDiaInicial"));
    pnlDiaFinal = painel(this, QStringLiteral("pnlDiaFinal"));
    periodo->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(pnlDiaInicial);
    periodo->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    periodo->addWidget(txtDataFinal);
    periodo->addWidget(pnlDiaFinal);
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("Processar"));
    periodo->addWidget(cmdProcessar);
    periodo->addStretch(1);
    raiz->addLayout(periodo);

    auto *grade = new QGridLayout;
    int linha = 0;
    for (const Figura &f : kFiguras) {
        const QString nome = QString::fromLatin1(f.nome);
        grade->addWidget(new QLabel(QString::fromUtf8(f.rotulo), this), linha, 0);
        // The label is stored in rotulos_ and placed in the grid in one step, under the key
        // mostrar will use.
        grade->addWidget(rotulos_[QStringLiteral("lblQtd") + nome] = painel(this, QStringLiteral("lblQtd") + nome), linha, 1);
        grade->addWidget(rotulos_[QStringLiteral("lblValor") + nome] = painel(this, QStringLiteral("lblValor") + nome), linha, 2);
        auto *b = BotaoForm(this, ("cmd" + std::string(f.nome)).c_str(), QStringLiteral("..."));
        b->setFixedWidth(30);
        // The period is copied first, so the opened form finds the dates now in the editors even
        // if neither was changed since the form was shown. The form name is captured by value.
        connect(b, &QPushButton::clicked, this, [this, abre = QString::fromLatin1(f.abre)] {
            txtDataInicialClick();
            AbrirFormulario(abre);
        });
        // The row advances here, after the last widget of the row has been placed.
        grade->addWidget(b, linha++, 3);
    }
    raiz->addLayout(grade);

    auto *cadastro = new QGroupBox(QStringLiteral("Cadastro"), this);
    cadastro->setObjectName(QStringLiteral("gbCadastro"));
    auto *gc = new QGridLayout(cadastro);
    QString grupo;
    // The line starts at -1 so that the first group's ++l gives 0. Customers then take columns 0
    // to 4: group name, "Ativo(s)", its value, "Bloqueado(s)", its value.
    int l = -1, c = 0;
    for (const Contagem &k : kContagens) {
        if (grupo != QString::fromLatin1(k.grupo)) {
            grupo = QString::fromLatin1(k.grupo);
            gc->addWidget(new QLabel(grupo, cadastro), ++l, 0);
            c = 1;
        }
        gc->addWidget(new QLabel(QString::fromUtf8(k.rotulo), cadastro), l, c++);
        gc->addWidget(rotulos_[QString::fromLatin1(k.nome)] = painel(cadastro, QString::fromLatin1(k.nome)), l, c++);
    }
    raiz->addWidget(cadastro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    connect(cmdProcessar, &QPushButton::clicked, this, [this] { cmdProcessarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(txtDataInicial, &QDateEdit::dateChanged, this, [this] { txtDataInicialClick(); });
    connect(txtDataFinal, &QDateEdit::dateChanged, this, [this] { txtDataInicialClick(); });
}

QString TfrmIndicadores::formularioDoBotao(const QString &botao)
{
    // Rebuilds the button names from the table, so "cmdContasPagar" gives "TRELPAGARPERIODO". The
    // match is case-sensitive, and an unknown name gives an empty string.
    for (const Figura &f : kFiguras)
        if (botao == QStringLiteral("cmd") + QString::fromLatin1(f.nome))
            return QString::fromLatin1(f.abre);
    return {};
}

void TfrmIndicadores::FormShow()
{
    // With signals blocked, setting today's date does not run txtDataInicialClick, so DataInicial
    // and DataFinal are left alone until a date changes or a button is pressed. The blockers last
    // until the method ends.
    const QSignalBlocker a(txtDataInicial), b(txtDataFinal);
    txtDataInicial->setDate(QDate::currentDate());
    txtDataFinal->setDate(QDate::currentDate());
    Form::FormShow();
    txtDataInicial->setFocus();
}

void TfrmIndicadores::txtDataInicialClick()
{
    // Both dates are copied whichever editor changed, which is why the two editors share this
    // method.
    DataInicial = txtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    DataFinal = txtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

void TfrmIndicadores::cmdProcessarClick()
{
    txtDataInicialClick();
    pnlDiaInicial->setText(DiaSemana(txtDataInicial->date()));
    pnlDiaFinal->setText(DiaSemana(txtDataFinal->date()));
    if (Processando)
        Processando->Mostrar();
    try {
        // The assignment takes place once the read has succeeded. On an exception figuras_ and the
        // value labels keep the previous results, although the weekday panels already show the new
        // period.
        figuras_ = LerIndicadores(VIVudorov->CONEXAO, EmpresaAtual, txtDataInicial->date(), txtDataFinal->date());
    } catch (...) {
        // The waiting window has to be hidden on this path too, and before the error is handled.
        // The exception stops here because Qt does not support exceptions leaving a slot.
        if (Processando)
            Processando->hide();
        if (ObjTrataErro)
            ObjTrataErro->TratarExcecao(this, std::current_exception());
        return;
    }
    if (Processando)
        Processando->hide();
    mostrar();
}

void TfrmIndicadores::mostrar()
{
    for (const Figura &f : kFiguras) {
        const Indicador &i = figuras_.*f.campo;
        const QString nome = QString::fromLatin1(f.nome);
        // Looking up a name missing from the map would insert a null pointer, so this depends on
        // the constructor having walked the same tables. The counts pass through double, which
        // holds any int exactly.
        rotulos_[QStringLiteral("lblQtd") + nome]->setText(FormatFloat(QStringLiteral("##0"), double(i.quantidade)));
        rotulos_[QStringLiteral("lblValor") + nome]->setText(FormatFloat(QStringLiteral("###,###,##0.00"), i.valor));
    }
    for (const Contagem &k : kContagens)
        rotulos_[QString::fromLatin1(k.nome)]->setText(FormatFloat(QStringLiteral("##,###,##0"), double(figuras_.*k.campo)));
}
