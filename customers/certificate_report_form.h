// "RELATÓRIO" (TRelCertificado), heading "Certificado": the certificates
// expiring in a period, printed for every partner, shown on screen for one
// partner, whose customers are sent a renewal notice with a copy to the
// partner.
#pragma once
#pragma GCC visibility push(default)

#include "certificate_report.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class TRelCertificado : public Form
{
    Q_OBJECT
public:
    explicit TRelCertificado(QWidget *parent = nullptr);

    QLabel *lblTitulo;
    QLineEdit *txtDTInicial, *txtDTFinal, *txtParceiro;
    QLabel *lblParceiro;
    QTableWidget *dbgCertificados;
    QPushButton *cmdImprimir, *cmdEnviarCleinte, *cmdSair;
    QStatusBar *StatusBar;

    // "&Imprimir": every certificate of the period, any partner
    void Imprimir();
    // Enter in "Até": the partner's certificates of the period in the grid
    void Filtrar();
    // Enter in "Parceiro": the partner's name and e-mail; false when the
    // code names no customer
    bool ConsultarParceiro();
    // "Enviar email Cliente": one notice per row of the grid with an e-mail;
    // answers the recipients of the notices sent
    QStringList EnviarCertificado();

    const std::vector<LinhaCertificado> &linhas() const { return linhas_; }

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QDate data(const QLineEdit *e) const;

    std::vector<LinhaCertificado> linhas_;
    QString emailParceiro_;
    int parceiro_ = 0;
};
#pragma GCC visibility pop
