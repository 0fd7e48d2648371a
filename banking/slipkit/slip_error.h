// Failures of the slip kit. ErroBoleto carries the Portuguese text the user
// reads. A character that had to be a digit throws the system's conversion
// error (ErroConversao), which the error handler reports as invalid
// information.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/conversion_error.h"

#include <QString>

#include <stdexcept>

class ErroBoleto : public std::runtime_error
{
public:
    explicit ErroBoleto(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}

    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

[[noreturn]] inline void FalhaNaoInteiro(const QString &texto)
{
    throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
}
#pragma GCC visibility pop
