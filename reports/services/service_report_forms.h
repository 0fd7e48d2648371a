// The panels of the service-order reports: the intake list, the orders of
// a customer, the four technician commission sheets and the three billing
// reports. Each reads through the caller's connection (a test, another
// workstation) or the main one.
#pragma once
#pragma GCC visibility push(default)

#include "service_order_reports.h"
#include "technician_commission_reports.h"

class QRadioButton;

class TRELENTRADA_OS : public FormRelatorioVendas<RelEntradaOS>
{
public:
    explicit TRELENTRADA_OS(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // each a whole run of its selection
    void OS_Faturada();
    void OS_Pendente();
    QRadioButton *chkFaturara, *chkPendente;
};

class TRELSERVICO_CLIENTE : public FormRelatorioVendas<RelServicoCliente>
{
public:
    explicit TRELSERVICO_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

template <class R>
class FormComissaoTecnico : public FormRelatorioVendas<R>
{
protected:
    FormComissaoTecnico(const char *classe, const char *caption, const char *titulo, const char *edit,
                        const char *painel, Connection *conexao, QWidget *parent);
};

class TRELCOMISSAO_OS : public FormComissaoTecnico<RelComissaoOS>
{
public:
    explicit TRELCOMISSAO_OS(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCOMISSAO_OS_RECEBER : public FormComissaoTecnico<RelComissaoOSReceber>
{
public:
    explicit TRELCOMISSAO_OS_RECEBER(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCOMISSAO_TECNICO : public FormComissaoTecnico<RelComissaoTecnico>
{
public:
    explicit TRELCOMISSAO_TECNICO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCOMISSAO_SAIDA : public FormComissaoTecnico<RelComissaoSaida>
{
public:
    explicit TRELCOMISSAO_SAIDA(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELSERVICO_ANALITICO : public FormRelatorioVendas<RelServicoAnalitico>
{
public:
    explicit TRELSERVICO_ANALITICO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    // checks the payment kind (a message and the focus back on the edit when
    // it is not V, P or T), then runs
    void cmdImprimirClick();
    QLineEdit *txtForma;

protected:
    // Enter in the species edit, empty or 0: every species ("TODAS")
    bool FormKeyDown(QKeyEvent *e) override;
};

class TRELSERVICO_GRUPO : public FormRelatorioVendas<RelServicoGrupo>
{
public:
    explicit TRELSERVICO_GRUPO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELSERVICO_SELO : public FormRelatorioVendas<RelServicoSelo>
{
public:
    explicit TRELSERVICO_SELO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};
#pragma GCC visibility pop
