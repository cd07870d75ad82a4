#!/usr/bin/python3
"""Trains the level-size network and writes its committed outputs.

    /usr/bin/python3 tools/model/train_model_v1.py

Writes assets/Model/model_v1.onnx, tests/platform/nn/model_v1_expected.json (inputs and PyTorch's
outputs, for the runtime's tests) and tools/model/model_v1.md (seed, recipe, fit). Needs Debian's
python3-torch and python3-onnx; runs on one CPU thread so that a rerun gives the same file.
"""
import hashlib
import json
import pathlib
import sys

import numpy as np
import onnx
import torch
from torch import nn

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import player_model  # noqa: E402
import self_check  # noqa: E402

SEED = 20240611
TRAIN_SAMPLES = 100_000
HELD_OUT_SAMPLES = 20_000
RANDOM_CHECKS = 300  # inputs whose outputs the runtime's test compares with PyTorch's
HIDDEN = 32
EPOCHS = 60
BATCH = 512
LEARNING_RATE = 3e-3
SELF_CHECK_WEIGHT = 1.0   # the eleven sets weigh as much as a whole batch of synthetic players
SELF_CHECK_MARGIN = 0.15  # fine-tuning stops once every self-check output is this close to its integer
OPSET = 13

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODEL_FILE = ROOT / "assets" / "Model" / "model_v1.onnx"
EXPECTED_FILE = ROOT / "tests" / "platform" / "nn" / "model_v1_expected.json"
REPORT_FILE = ROOT / "tools" / "model" / "model_v1.md"

INPUT_NAMES = player_model.INPUT_NAMES
# Counts and seconds span orders of magnitude: the network sees log(1 + max(x, 0)) of them.
LOG_INPUTS = ["global_lvl", "time_since_start", "input_time", "accepted_input_time", "level_time",
              "word_count", "mistakes", "max_mistakes", "accepted_words", "filled_accepted_words"]
LINEAR_INPUTS = [name for name in INPUT_NAMES if name not in LOG_INPUTS]
EXPECTED_OPERATORS = {"Flatten", "Concat", "Relu", "Constant", "Add", "Log", "Sub", "Div", "Gemm", "Tanh"}


class LevelSizeNet(nn.Module):
    """17 named scalars in, one dimension out; the normalisation lives inside, so inputs stay raw."""

    def __init__(self, center: np.ndarray, scale: np.ndarray):
        super().__init__()
        self.register_buffer("center", torch.tensor(center, dtype=torch.float32).reshape(1, -1))
        self.register_buffer("scale", torch.tensor(scale, dtype=torch.float32).reshape(1, -1))
        self.hidden1 = nn.Linear(len(INPUT_NAMES), HIDDEN)
        self.hidden2 = nn.Linear(HIDDEN, HIDDEN)
        self.out = nn.Linear(HIDDEN, 1)

    def forward(self, *inputs):
        named = dict(zip(INPUT_NAMES, inputs))
        wide = torch.cat([torch.flatten(named[name], 1) for name in LOG_INPUTS], 1)
        plain = torch.cat([torch.flatten(named[name], 1) for name in LINEAR_INPUTS], 1)
        x = torch.cat([torch.log(torch.relu(wide) + 1.0), plain], 1)
        x = (x - self.center) / self.scale
        x = torch.tanh(self.hidden1(x))
        x = torch.tanh(self.hidden2(x))
        return self.out(x)


def features(columns: dict) -> np.ndarray:
    """The normalised layer's input in numpy, only to choose the normalisation constants."""
    wide = np.stack([np.log1p(np.maximum(columns[name], 0.0)) for name in LOG_INPUTS], axis=1)
    plain = np.stack([columns[name] for name in LINEAR_INPUTS], axis=1)
    return np.concatenate([wide, plain], axis=1)


def as_tensors(columns: dict, rows=slice(None)) -> list:
    return [torch.tensor(columns[name][rows], dtype=torch.float32).reshape(-1, 1, 1, 1) for name in INPUT_NAMES]


def predict(net: nn.Module, columns: dict) -> np.ndarray:
    with torch.no_grad():
        return net(*as_tensors(columns)).numpy().reshape(-1).astype(np.float64)


def train(net, data, targets, check_inputs, check_targets, generator):
    optimizer = torch.optim.Adam(net.parameters(), lr=LEARNING_RATE)
    steps_per_epoch = TRAIN_SAMPLES // BATCH
    schedule = torch.optim.lr_scheduler.CosineAnnealingLR(optimizer, EPOCHS * steps_per_epoch, eta_min=1e-5)
    y = torch.tensor(targets, dtype=torch.float32).reshape(-1, 1)
    check_y = torch.tensor(check_targets, dtype=torch.float32).reshape(-1, 1)
    for _ in range(EPOCHS):
        order = torch.randperm(TRAIN_SAMPLES, generator=generator)
        for step in range(steps_per_epoch):
            rows = order[step * BATCH:(step + 1) * BATCH]
            loss = nn.functional.mse_loss(net(*[t[rows] for t in data]), y[rows])
            loss = loss + SELF_CHECK_WEIGHT * nn.functional.mse_loss(net(*check_inputs), check_y)
            optimizer.zero_grad()
            loss.backward()
            optimizer.step()
            schedule.step()


def fine_tune(net, data, targets, check_inputs, check_targets, generator) -> int:
    """Pulls the self-check outputs onto their integers while the synthetic batches keep the rest."""
    optimizer = torch.optim.Adam(net.parameters(), lr=3e-4)
    y = torch.tensor(targets, dtype=torch.float32).reshape(-1, 1)
    check_y = torch.tensor(check_targets, dtype=torch.float32).reshape(-1, 1)
    for step in range(20_000):
        with torch.no_grad():
            worst = (net(*check_inputs) - check_y).abs().max().item()
        if worst < SELF_CHECK_MARGIN:
            return step
        rows = torch.randint(0, TRAIN_SAMPLES, (BATCH,), generator=generator)
        loss = nn.functional.mse_loss(net(*[t[rows] for t in data]), y[rows])
        loss = loss + 20.0 * nn.functional.mse_loss(net(*check_inputs), check_y)
        optimizer.zero_grad()
        loss.backward()
        optimizer.step()
    raise RuntimeError(f"self-check outputs still {worst:.3f} from their integers")


def wild_inputs(rng: np.random.Generator, count: int) -> dict:
    """Inputs outside anything a player produces (zeros, huge counts, negative values) for the runtime test."""
    columns = {name: rng.choice([0.0, 1.0, -1.0, 3.0, 1e4, 1e6], count) for name in INPUT_NAMES}
    for name in INPUT_NAMES:
        mix = rng.random(count) < 0.5
        columns[name] = np.where(mix, np.round(rng.uniform(-50.0, 5000.0, count), 2), columns[name])
    return {name: values.astype(np.float32).astype(np.float64) for name, values in columns.items()}


def export(net: nn.Module) -> onnx.ModelProto:
    MODEL_FILE.parent.mkdir(parents=True, exist_ok=True)
    example = tuple(torch.zeros(1, 1, 1, 1) for _ in INPUT_NAMES)
    torch.onnx.export(net, example, str(MODEL_FILE), input_names=INPUT_NAMES, output_names=["dimension"],
                      opset_version=OPSET, do_constant_folding=True)
    model = onnx.load(str(MODEL_FILE))
    onnx.checker.check_model(model, full_check=True)
    used = {node.op_type for node in model.graph.node}
    if not used <= EXPECTED_OPERATORS:
        raise RuntimeError(f"the export uses operators the runtime does not have: {sorted(used - EXPECTED_OPERATORS)}")
    return model


def round_half_even(values: np.ndarray) -> list:
    return [int(v) for v in np.rint(values)]


def rows_of(columns: dict, outputs: np.ndarray) -> list:
    return [{"inputs": {name: float(columns[name][i]) for name in INPUT_NAMES}, "output": float(outputs[i])}
            for i in range(len(outputs))]


def main() -> None:
    torch.set_num_threads(1)
    torch.use_deterministic_algorithms(True)
    torch.manual_seed(SEED)
    rng = np.random.default_rng(SEED)
    generator = torch.Generator().manual_seed(SEED)

    train_columns = player_model.sample_players(rng, TRAIN_SAMPLES)
    held_out_columns = player_model.sample_players(rng, HELD_OUT_SAMPLES)
    train_targets = player_model.recommended_dimension(train_columns)
    held_out_targets = player_model.recommended_dimension(held_out_columns)

    known = features(train_columns)
    center = np.round(known.mean(axis=0), 3)
    scale = np.round(np.maximum(known.std(axis=0), 1e-3), 3)
    net = LevelSizeNet(center, scale)
    with torch.no_grad():
        net.out.bias.fill_(float(train_targets.mean()))

    check_columns = self_check.inputs()
    check_targets = self_check.expected()
    data = as_tensors(train_columns)
    check_inputs = as_tensors(check_columns)
    train(net, data, train_targets, check_inputs, check_targets, generator)
    fine_tune_steps = fine_tune(net, data, train_targets, check_inputs, check_targets, generator)
    net.eval()

    held_out = predict(net, held_out_columns)
    mae = float(np.mean(np.abs(held_out - held_out_targets)))
    same_rounding = float(np.mean(np.rint(held_out) == np.rint(held_out_targets)))
    check_outputs = predict(net, check_columns)
    rounded = round_half_even(check_outputs)
    if rounded != [int(v) for v in check_targets]:
        raise RuntimeError(f"self-check rounds to {rounded}")

    model = export(net)

    picked = rng.choice(HELD_OUT_SAMPLES, RANDOM_CHECKS - 50, replace=False)
    random_columns = {name: np.concatenate([held_out_columns[name][picked], values])
                      for name, values in wild_inputs(rng, 50).items()}
    random_columns = {name: values.astype(np.float32).astype(np.float64) for name, values in random_columns.items()}
    EXPECTED_FILE.parent.mkdir(parents=True, exist_ok=True)
    EXPECTED_FILE.write_text(json.dumps({
        "inputNames": INPUT_NAMES,
        "selfCheck": [dict(row, recommendation=int(expect)) for row, expect in
                      zip(rows_of(check_columns, check_outputs), check_targets)],
        "random": rows_of(random_columns, predict(net, random_columns)),
    }, indent=1) + "\n", encoding="utf-8")

    digest = hashlib.sha256(MODEL_FILE.read_bytes()).hexdigest()
    write_report(model, digest, center, scale, mae, same_rounding, fine_tune_steps, check_outputs)
    print(f"held-out MAE {mae:.4f}, same rounding {same_rounding:.3f}, self-check {check_outputs.round(3)}")


def write_report(model, digest, center, scale, mae, same_rounding, fine_tune_steps, check_outputs):
    ops = sorted({node.op_type for node in model.graph.node})
    order = LOG_INPUTS + LINEAR_INPUTS
    lines = [
        "# model_v1 — level-size network",
        "",
        "Generated by `tools/model/train_model_v1.py`; do not edit by hand. The player model behind the",
        "data is described in `README.md`.",
        "",
        "| item | value |",
        "|---|---|",
        f"| file | `assets/Model/model_v1.onnx`, sha256 `{digest}` |",
        f"| seed | {SEED} (numpy data, torch initialisation and batch order; one CPU thread) |",
        f"| data | {TRAIN_SAMPLES} synthetic players for training, {HELD_OUT_SAMPLES} held out, from `player_model.py` |",
        f"| self-check | the eleven fixed sets, loss weight {SELF_CHECK_WEIGHT} beside each batch; then fine-tuning "
        f"({fine_tune_steps} steps, weight 20) until each output is within {SELF_CHECK_MARGIN} of its integer |",
        f"| network | 17 → {HIDDEN} tanh → {HIDDEN} tanh → 1; Adam {LEARNING_RATE}, cosine to 1e-5, {EPOCHS} epochs of {BATCH} |",
        f"| ONNX | opset {OPSET}; operators {', '.join(ops)}; inputs 1×1×1×1 float each, output `dimension` 1×1 |",
        f"| held-out fit | mean absolute error {mae:.4f}; rounded output equals rounded target in {100 * same_rounding:.1f}% |",
        "",
        "Normalisation inside the graph: counts and seconds become log(1 + max(x, 0)); then each feature is",
        "(x − center) / scale with these constants (means and deviations of the training features):",
        "",
        "| input | transform | center | scale |",
        "|---|---|---|---|",
    ]
    for name, c, s in zip(order, center, scale):
        lines.append(f"| {name} | {'log' if name in LOG_INPUTS else 'raw'} | {c:g} | {s:g} |")
    lines += ["", "Self-check outputs before rounding (half to even):", "", "| # | output | rounded | expected |",
              "|---|---|---|---|"]
    for i, (value, expect) in enumerate(zip(check_outputs, self_check.expected()), start=1):
        lines.append(f"| {i} | {value:.4f} | {int(np.rint(value))} | {int(expect)} |")
    REPORT_FILE.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
