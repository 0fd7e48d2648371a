// "Tele Venda" (TLCT_TELE_VENDA): whether an order was a telephone sale, who
// took it and the notes, edited on the order's row (F3 alter, F5 save, F6
// cancel, F9 exit).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/maintenance_form.h"

#include <optional>

class Connection;
class QComboBox;
class QPlainTextEdit;

class TLCT_TELE_VENDA : public FormManutencao
{
    Q_OBJECT
public:
    explicit TLCT_TELE_VENDA(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QComboBox *dbTeleVendas;
    QLineEdit *dbTeleVendedor;
    QLabel *lblNomeTeleVenda;
    QPlainTextEdit *dbAnotacao;

protected:
    bool carregar(const QString &codigo) override;
    void mostrar() override;
    bool gravar() override;
    bool carregado() const override;
    QString codigoInicial() const override;
    void focarAoAlterar() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    struct Valores {
        QString teleVendas, anotacao;
        std::optional<int> vendedor;
        bool operator==(const Valores &) const = default;
    };
    static Valores ler(Connection &c, int pedido, bool bloquear, bool *achou);
    void mostrarVendedor();
    Connection *conexao_;
    int pedido_ = 0;
    bool achou_ = false;
    bool direito_ = false;
    Valores lidos_;
};

void RegistrarTeleVenda();
#pragma GCC visibility pop
