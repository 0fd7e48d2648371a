#pragma once
#pragma GCC visibility push(default)

// The small look-up of one partner (customer, supplier) by its punctuated
// document: the typed CPF or CNPJ, Enter shows "code-name" of the first
// partner that has it, "&OK" after a partner was found answers its code in
// RetornoPesquisa, "&Sair" (and Esc where the look-up says so) answers "0".
// Each look-up is a declaration of its texts and its one query.

#include "core/ui/edit_mask.h"
#include "core/ui/form.h"

#include <QString>
#include <QVariant>

class ClientDataSet;
class Connection;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The code of the first partner of `tabela` (CLIENTE, FORNECEDOR or
// TRANSPORTADOR, whose code column bears the table's name) with the given
// document: the CPF for person "F", else the CNPJ, compared in the stored
// form whatever punctuation it comes with; null when none has it.
QVariant ParceiroComDocumento(Connection &c, const QString &tabela, const QString &pessoa, const QString &cnpj,
                              const QString &cpf);

// Puts the CPF and CNPJ of the current record (the columns CPF and CNPJ,
// where the dataset has them) into their stored form; a column already in
// it is left untouched.
void ArmazenarDocumentos(ClientDataSet &ds);

struct DefinicaoConsultaDocumento {
    QString classe;         // objectName of the form
    QString titulo;         // caption
    QString rotulo;         // label of the document field
    QString campo;          // objectName of the document field
    QString mascara;        // edit mask of the document
    bool cpf = false;       // the document is a CPF (else a CNPJ)
    QString rotuloNome;     // label above the answer
    QString painel;         // objectName of the answer panel
    QString dica;           // objectName of the "Pressione <Enter>" hint (empty: none)
    // the query: takes :DOCUMENTO, answers CODIGO and NOME, first row wins
    QString sql;
    QString naoEncontrado;  // warning when nothing has the document
    bool escRespondeZero = true;
};

class ConsultaDocumento : public Form
{
    Q_OBJECT
public:
    QLineEdit *edtDocumento;
    QLabel *pnlNome;
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    // looks the typed document up and shows the partner; true when found
    bool Localizar();

protected:
    ConsultaDocumento(DefinicaoConsultaDocumento definicao, QWidget *parent);
    bool FormKeyDown(QKeyEvent *e) override;

private:
    DefinicaoConsultaDocumento def_;
    EditMask mascara_;
    QString codigo_;
};
#pragma GCC visibility pop
