// "Configurações": the user's colours. Shown, it reads the colour settings
// of the user's INI file into the working context and colours the previews;
// each "..." button opens a colour dialog for one setting; closing writes
// all nine settings back. The other forms take the colours when they are
// next opened.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QColor>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TCores : public Form
{
    Q_OBJECT
public:
    explicit TCores(QWidget *parent = nullptr);

    // the colour dialog: the chosen colour, nothing when cancelled. Tests put
    // their own answer in its place.
    using EscolhaCor = std::function<std::optional<QColor>(QWidget *pai, const QColor &atual, const QString &titulo)>;
    static EscolhaCor EscolherCor;
    static std::optional<QColor> DialogoCor(QWidget *pai, const QColor &atual, const QString &titulo);

    QLabel *lblTitulo;
    QLabel *lblTela, *lblTexto, *lblDBTexto, *lblBotaoGerenciador, *lblLabelGerenciador, *lblLink, *lblLeitura;
    QLineEdit *txtEdicao, *txtFoco;
    QPushButton *cmdTela, *cmdTexto, *cmdEdicao, *cmdFoco, *cmdDBTexto, *cmdBotaoGerenciador, *cmdLabelGerenciador,
        *cmdLink, *cmdLeitura;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;

private:
    void escolher(QString &global, const QString &titulo, const std::function<void(const QColor &)> &previa);
    void mostrarPrevias();
};
#pragma GCC visibility pop
