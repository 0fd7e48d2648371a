// The fixed alerts of the receivables: the instalments that do not add up to
// the title, a receipt above the open amount, a customer with a financial
// restriction. Each is "Alerta" with its lines and "&OK"; they carry no data.
// Other areas open them by class name through the form launcher.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;

class AlertaReceber : public Form
{
    Q_OBJECT
public:
    QGroupBox *gbAlerta = nullptr;
    QPushButton *cmdOK = nullptr;
    // the lines, top to bottom (lblLinha1 ...)
    QStringList Linhas() const;

protected:
    // `centrada`: opens centred on the program's main window, else on the
    // form that opened it
    AlertaReceber(const QString &classe, const QStringList &linhas, bool centrada, QWidget *parent);
    void FormShow() override;

private:
    QList<QLabel *> linhas_;
    bool centrada_;
};

class TfrmErro_Parcelamento : public AlertaReceber
{
    Q_OBJECT
public:
    explicit TfrmErro_Parcelamento(QWidget *parent = nullptr);
};

class TfrmErro_Receber : public AlertaReceber
{
    Q_OBJECT
public:
    explicit TfrmErro_Receber(QWidget *parent = nullptr);
};

class TfrmRestricao_Financeira : public AlertaReceber
{
    Q_OBJECT
public:
    explicit TfrmRestricao_Financeira(QWidget *parent = nullptr);
};
#pragma GCC visibility pop
