// TCORRESPONDENCIA ("CORRESPONDENCIA", title "CORRESPONDENCIA PARA
// CLIENTE"): a half-page shipping label for a customer: the sender's name
// and phones, the recipient's name and address, the volumes, a note and
// "U R G E N T E !!!". It reads only.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QString>

class Connection;
class QLabel;
class QLineEdit;
class TextReport;

struct DestinatarioEtiqueta {
    int cliente = 0; // 0: none found (the label prints with empty fields)
    QString razao, fantasia, endereco, bairro, cidade, uf, cep, fonei;
};

struct DadosCorrespondencia {
    QString remetente, fone, fax; // the working company
    DestinatarioEtiqueta destinatario;
    QString volumes, anotacao;
};

// the customer with its city; cliente 0 when there is no such customer
DestinatarioEtiqueta LerDestinatario(Connection &c, int cliente);

// The label on a page of 33 lines by 96 columns ("Correspondência"):
// bold expanded unless a line is normal; lines 3, 5 and 30 centred.
void MontarCorrespondencia(TextReport &rel, const DadosCorrespondencia &d);

class TCORRESPONDENCIA : public Form
{
    Q_OBJECT
public:
    explicit TCORRESPONDENCIA(QWidget *parent = nullptr);

    QLineEdit *txtCliente, *txtVolumes, *txtAnotacao;
    QLabel *lblFantasia;

    const DestinatarioEtiqueta &Destinatario() const { return destinatario_; }
    void Imprimir();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarCliente();
    DestinatarioEtiqueta destinatario_;
};
#pragma GCC visibility pop
