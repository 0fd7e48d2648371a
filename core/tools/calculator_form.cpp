#include "calculator_form.h"

#include "core/ui/tag.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TCalculadora::TCalculadora(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Calculadora"));
    setCaption(QStringLiteral("Calculadora"));
    setKeyPreview(true);

    auto *raiz = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resultLabel->setFrameShape(QFrame::Panel);
    resultLabel->setFrameShadow(QFrame::Sunken);
    resultLabel->setMinimumHeight(36);
    QFont fv(QStringLiteral("Courier New"));
    fv.setPixelSize(22);
    fv.setBold(true);
    resultLabel->setFont(fv);
    esquerda->addWidget(resultLabel);

    auto *teclas = new QGridLayout;
    cmd7 = botao(QStringLiteral("cmd7"), QStringLiteral("7"), QLatin1Char('7'));
    cmd8 = botao(QStringLiteral("cmd8"), QStringLiteral("8"), QLatin1Char('8'));
    cmd9 = botao(QStringLiteral("cmd9"), QStringLiteral("9"), QLatin1Char('9'));
    cmdDividir = botao(QStringLiteral("cmdDividir"), QStringLiteral("/"), QLatin1Char('/'));
    cmdLimpar = botao(QStringLiteral("cmdLimpar"), QStringLiteral("C"), QLatin1Char('C'));
    cmd4 = botao(QStringLiteral("cmd4"), QStringLiteral("4"), QLatin1Char('4'));
    cmd5 = botao(QStringLiteral("cmd5"), QStringLiteral("5"), QLatin1Char('5'));
    cmd6 = botao(QStringLiteral("cmd6"), QStringLiteral("6"), QLatin1Char('6'));
    cmdMultiplicar = botao(QStringLiteral("cmdMultiplicar"), QStringLiteral("*"), QLatin1Char('*'));
    cmdPercentual = botao(QStringLiteral("cmdPercentual"), QStringLiteral("%"), QLatin1Char('%'));
    cmd1 = botao(QStringLiteral("cmd1"), QStringLiteral("1"), QLatin1Char('1'));
    cmd2 = botao(QStringLiteral("cmd2"), QStringLiteral("2"), QLatin1Char('2'));
    cmd3 = botao(QStringLiteral("cmd3"), QStringLiteral("3"), QLatin1Char('3'));
    cmdSubtrair = botao(QStringLiteral("cmdSubtrair"), QStringLiteral("--"), QLatin1Char('-'));
    cmdSinal = botao(QStringLiteral("cmdSinal"), QStringLiteral("±"), QLatin1Char('#'));
    cmd0 = botao(QStringLiteral("cmd0"), QStringLiteral("0"), QLatin1Char('0'));
    // the workstation's separator on the key; the key logic reads it as "."
    cmdVirgula = botao(QStringLiteral("cmdVirgula"), QString(motor_.separadorDecimal()), motor_.separadorDecimal());
    cmdIgual = botao(QStringLiteral("cmdIgual"), QStringLiteral("="), QLatin1Char('='));
    cmdSomar = botao(QStringLiteral("cmdSomar"), QStringLiteral("+"), QLatin1Char('+'));
    const QList<QList<QPushButton *>> grade = {
        {cmd7, cmd8, cmd9, cmdDividir, cmdLimpar},
        {cmd4, cmd5, cmd6, cmdMultiplicar, cmdPercentual},
        {cmd1, cmd2, cmd3, cmdSubtrair, cmdSinal},
        {cmd0, cmdVirgula, cmdIgual, cmdSomar},
    };
    for (int l = 0; l < grade.size(); ++l)
        for (int c = 0; c < grade[l].size(); ++c)
            teclas->addWidget(grade[l][c], l, c);
    esquerda->addLayout(teclas);
    raiz->addLayout(esquerda);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFocusPolicy(Qt::NoFocus);
    QFont ff(QStringLiteral("Courier New"));
    ff.setStyleHint(QFont::Monospace);
    ListBox1->setFont(ff);
    ListBox1->setMinimumWidth(190);
    raiz->addWidget(ListBox1, 1);

    mostrar();
    resize(470, 230);
}

QPushButton *TCalculadora::botao(const QString &nome, const QString &texto, QChar tecla)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumSize(38, 30);
    setTag(b, tecla.unicode());
    connect(b, &QPushButton::clicked, this, [this, b] {
        const QChar t(char16_t(Tag(b)));
        if (t == QLatin1Char('%')) {
            Percentual();
            return;
        }
        cmdIgual->setFocus();
        Tecla(t);
    });
    return b;
}

void TCalculadora::mostrar()
{
    resultLabel->setText(motor_.GetVisor());
    const QStringList &fita = motor_.Fita();
    if (ListBox1->count() > fita.size())
        ListBox1->clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->text() != fita.at(i)) {
            ListBox1->clear();
            break;
        }
    for (int i = ListBox1->count(); i < fita.size(); ++i)
        ListBox1->addItem(fita.at(i));
    if (motor_.LinhaSelecionada() >= 0 && motor_.LinhaSelecionada() < ListBox1->count()) {
        ListBox1->setCurrentRow(motor_.LinhaSelecionada());
        ListBox1->scrollToItem(ListBox1->currentItem());
    } else {
        ListBox1->scrollToBottom();
    }
}

void TCalculadora::Tecla(QChar tecla)
{
    const bool aceita = motor_.Tecla(tecla);
    mostrar();
    if (!aceita)
        QApplication::beep();
}

void TCalculadora::Percentual()
{
    const bool aceita = motor_.Percentual();
    mostrar();
    if (!aceita)
        QApplication::beep();
}

void TCalculadora::SetValor(const Decimal &valor)
{
    if (!motor_.SetValor(valor))
        QApplication::beep();
    mostrar();
}

void TCalculadora::SetVisor(const QString &texto)
{
    if (!motor_.SetVisor(texto))
        QApplication::beep();
    mostrar();
}

void TCalculadora::SetEstado(int estado)
{
    motor_.SetEstado(estado);
    mostrar();
}

void TCalculadora::Limpar()
{
    motor_.Limpar();
    mostrar();
}

bool TCalculadora::FormKeyDown(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier) {
        if (e->key() == Qt::Key_T) {
            Close();
            return true;
        }
        if (e->key() == Qt::Key_C) {
            const QString copia = motor_.TextoCopia();
            if (!copia.isEmpty())
                QApplication::clipboard()->setText(copia);
            return true;
        }
        return false;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Backspace:
        Tecla(MotorCalculadora::Backspace);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdIgual->setFocus();
        Tecla(QLatin1Char('='));
        return true;
    default:
        break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isSpace()) {
        Tecla(t.at(0));
        return true;
    }
    return false;
}
